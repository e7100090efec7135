#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Zorva::Fuzz {

// Takes typed values off the front of a fuzz input; past its end every value is zero.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    uint8_t Byte() {
        uint8_t value = 0;
        Take(&value, 1);
        return value;
    }
    bool Bool() { return Byte() & 1; }
    int32_t Int32() {
        int32_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    int64_t Int64() {
        int64_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    // Any bit pattern, NaNs and infinities included.
    double Double() {
        double value = 0;
        Take(&value, sizeof value);
        return value;
    }
    float Float() {
        float value = 0;
        Take(&value, sizeof value);
        return value;
    }
    // One of count choices (count > 0).
    size_t Pick(size_t count) { return Byte() % count; }
    // Up to max bytes of text.
    std::string_view Text(size_t max) {
        size_t n = max < _size ? max : _size;
        std::string_view text(reinterpret_cast<const char*>(_data), n);
        _data += n;
        _size -= n;
        return text;
    }
    // Everything left.
    std::string_view Rest() { return Text(_size); }
    size_t Remaining() const { return _size; }

private:
    void Take(void* out, size_t n) {
        size_t available = n < _size ? n : _size;
        if (available)
            std::memcpy(out, _data, available);
        _data += available;
        _size -= available;
    }

    const uint8_t* _data;
    size_t _size;
};

} // namespace Zorva::Fuzz
