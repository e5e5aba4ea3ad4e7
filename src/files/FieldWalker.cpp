#include "files/FieldWalker.h"

#include <cstring>

namespace {

void StoreLE32(uint8_t* p, uint32_t u)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<uint8_t>(u >> (8 * k));
}

uint32_t LoadLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLE64(uint8_t* p, uint64_t u)
{
    for (int k = 0; k < 8; ++k)
        p[k] = static_cast<uint8_t>(u >> (8 * k));
}

uint64_t LoadLE64(const uint8_t* p)
{
    uint64_t u = 0;
    for (int k = 7; k >= 0; --k)
        u = (u << 8) | p[k];
    return u;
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

void TFieldWalker::Int32(int32_t& v, const char* what)
{
    if (FWriting) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        StoreLE32(Put(4), u);
    } else {
        const uint32_t u = LoadLE32(Take(4, what));
        std::memcpy(&v, &u, 4);
    }
}

void TFieldWalker::Float(float& v, const char* what)
{
    static_assert(sizeof(float) == 4);
    if (FWriting) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        StoreLE32(Put(4), u);
    } else {
        const uint32_t u = LoadLE32(Take(4, what));
        std::memcpy(&v, &u, 4);
    }
}

void TFieldWalker::Double(double& v, const char* what)
{
    static_assert(sizeof(double) == 8);
    if (FWriting) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        StoreLE64(Put(8), u);
    } else {
        const uint64_t u = LoadLE64(Take(8, what));
        std::memcpy(&v, &u, 8);
    }
}

void TFieldWalker::Bool(bool& v, const char* what)
{
    if (FWriting)
        *Put(1) = v ? 1 : 0;
    else
        v = *Take(1, what) != 0;
}

void TFieldWalker::Floats(float* p, size_t n, const char* what)
{
    if (!FWriting && n * 4 > FSize - FPos)
        Take(n * 4, what);  // reports the short file
    for (size_t i = 0; i < n; ++i)
        Float(p[i], what);
}

void TFieldWalker::Doubles(double* p, size_t n, const char* what)
{
    if (!FWriting && n * 8 > FSize - FPos)
        Take(n * 8, what);
    for (size_t i = 0; i < n; ++i)
        Double(p[i], what);
}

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
