// One walker over a file's field list, in either direction: writing appends
// each field to a byte buffer, reading takes each field from a file image.
// A format is then a single routine that names its fields once, so that
// reading and writing can never drift apart. Little-endian, no padding.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "instrument/Frame.h"

// Thrown while walking when a file cannot be taken as it is (too short, a
// count or a value out of range). The reader turns it into a message.
class TFileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TFieldWalker {
public:
    // Writing into an empty buffer.
    TFieldWalker();
    // Reading from a file image (which must outlive the walker).
    TFieldWalker(const uint8_t* data, size_t size);

    bool Writing() const { return FWriting; }
    bool Reading() const { return !FWriting; }
    size_t Position() const { return FPos; }
    size_t Remaining() const { return FWriting ? 0 : FSize - FPos; }
    const std::vector<uint8_t>& Output() const { return FOut; }

    // Each call names its field, for the message when the file ends inside it.
    void Bytes(uint8_t* p, size_t n, const char* what);
    void Int32(int32_t& v, const char* what);
    void Float(float& v, const char* what);
    void Double(double& v, const char* what);
    void Bool(bool& v, const char* what);  // one byte; any non-zero byte reads as true
    void Floats(float* p, size_t n, const char* what);
    void Doubles(double* p, size_t n, const char* what);
    void RawFrame(Frame& f, const char* what);  // 2049 floats
    // Moves n bytes on; writing puts n zero bytes.
    void Skip(size_t n, const char* what);

private:
    template <typename T>
    void Scalar(T& v, const char* what);
    template <typename T>
    void Array(T* p, size_t n, const char* what);
    const uint8_t* Take(size_t n, const char* what);
    uint8_t* Put(size_t n);

    bool FWriting;
    const uint8_t* FData = nullptr;
    size_t FSize = 0;
    size_t FPos = 0;
    std::vector<uint8_t> FOut;
};

// Throws TFileFormatError with text when the condition fails.
void Require(bool condition, const std::string& text);
