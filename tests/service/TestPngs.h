#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorva::Testing {

// PNG files built chunk by chunk, so a test can make every kind the format allows and break any part.
class TestPng {
public:
    TestPng(int width, int height, int depth = 8, int colourType = 2, bool interlaced = false);

    // The image data: every row with filter byte 0 and zero samples (all passes when interlaced).
    std::string Rows() const;
    std::string Chunk(const std::string& type, const std::string& data) const;
    std::string Header() const;
    // Signature, IHDR, the chunks given (a palette, image data...), IEND.
    std::string File(const std::vector<std::string>& chunks) const;
    // A whole picture, with a palette when its colours need one.
    std::string Whole() const;

    static std::string Compress(const std::string& raw);
    static std::string Base64(const std::string& bytes);

private:
    int _width;
    int _height;
    int _depth;
    int _colourType;
    bool _interlaced;
};

} // namespace Zorva::Testing
