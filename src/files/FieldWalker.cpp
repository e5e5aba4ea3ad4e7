/*
 * Carries out both directions of the walker with one path per field: writing, each call appends
 * the field's little-endian bytes to FOut through Put; reading, each call takes as many bytes from
 * the borrowed image through Take, which throws TFileFormatError naming the field when the image
 * ends inside it. Multi-byte values pass through a same-size unsigned integer, so the byte order
 * on disk never depends on the host, and FPos advances in both directions.
 */
#include "files/FieldWalker.h"

#include <cstring>
#include <type_traits>

namespace {

// Same-size unsigned integer of a 4- or 8-byte field, for byte-order work.
template <typename T>
using TWord = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

// Little-endian image of a 4- or 8-byte value, whatever the host's byte order.
template <typename T>
void StoreLE(uint8_t* p, const T& v)
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    // Copying into the unsigned word takes the value's bits without aliasing it; the shifts then
    // store the low byte first, so the int32 0x01020304 is written as 04 03 02 01.
    TWord<T> u;
    std::memcpy(&u, &v, sizeof(T));
    for (size_t k = 0; k < sizeof(T); ++k)
        p[k] = static_cast<uint8_t>(u >> (8 * k));
}

template <typename T>
T LoadLE(const uint8_t* p)
{
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    TWord<T> u = 0;
    // k runs from the last byte down to the first, so the last byte ends up highest: 04 03 02 01
    // reads back as 0x01020304.
    for (size_t k = sizeof(T); k-- > 0;)
        u = (u << 8) | p[k];
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
}

}  // namespace

void Require(bool condition, const std::string& text)
{
    if (!condition)
        throw TFileFormatError(text);
}

TFieldWalker::TFieldWalker() : FWriting(true) {}

TFieldWalker::TFieldWalker(const uint8_t* data, size_t size) : FWriting(false), FData(data), FSize(size) {}

const uint8_t* TFieldWalker::Take(size_t n, const char* what)
{
    // Compares n with what remains rather than FPos + n with FSize, so a huge count cannot wrap
    // past the end.
    if (n > FSize - FPos)
        throw TFileFormatError("the file is too short: it ends inside the " + std::string(what) + " (byte " +
                               std::to_string(FPos) + " of a field of " + std::to_string(n) + " bytes, file of " +
                               std::to_string(FSize) + " bytes).");
    const uint8_t* p = FData + FPos;
    FPos += n;
    return p;
}

uint8_t* TFieldWalker::Put(size_t n)
{
    // The buffer may move when it grows, so the pointer is taken after the resize and holds only
    // until the next Put.
    FOut.resize(FOut.size() + n);
    FPos += n;
    return FOut.data() + FOut.size() - n;
}

void TFieldWalker::Bytes(uint8_t* p, size_t n, const char* what)
{
    if (FWriting)
        std::memcpy(Put(n), p, n);
    else
        std::memcpy(p, Take(n, what), n);
}

template <typename T>
void TFieldWalker::Scalar(T& v, const char* what)
{
    if (FWriting)
        StoreLE(Put(sizeof(T)), v);
    else
        v = LoadLE<T>(Take(sizeof(T), what));
}

void TFieldWalker::Int32(int32_t& v, const char* what) { Scalar(v, what); }
void TFieldWalker::Float(float& v, const char* what) { Scalar(v, what); }
void TFieldWalker::Double(double& v, const char* what) { Scalar(v, what); }

void TFieldWalker::Bool(bool& v, const char* what)
{
    if (FWriting)
        *Put(1) = v ? 1 : 0;
    else
        v = *Take(1, what) != 0;
}

template <typename T>
void TFieldWalker::Array(T* p, size_t n, const char* what)
{
    if (!FWriting && n * sizeof(T) > FSize - FPos)
        Take(n * sizeof(T), what);  // reports the short file before any value is read
    for (size_t i = 0; i < n; ++i)
        Scalar(p[i], what);
}

void TFieldWalker::Floats(float* p, size_t n, const char* what) { Array(p, n, what); }
void TFieldWalker::Doubles(double* p, size_t n, const char* what) { Array(p, n, what); }

void TFieldWalker::RawFrame(Frame& f, const char* what)
{
    Floats(f.data(), f.size(), what);
}

void TFieldWalker::Skip(size_t n, const char* what)
{
    if (FWriting)
        std::memset(Put(n), 0, n);
    else
        Take(n, what);
}
