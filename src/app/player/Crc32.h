#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The standard reflected CRC-32 (polynomial 0xEDB88320, as zlib and PNG use) that guards the
// save file; "123456789" gives 0xCBF43926.
class Crc32 {
public:
    Crc32() = default;
    // CRC-32 of the bytes from offset to the end; 0 when the offset is at or past the end.
    uint32_t ComputeChecksum(const std::vector<uint8_t>& bytes, int offset) const;
    // The same value, least significant byte first.
    std::array<uint8_t, 4> ComputeChecksumBytes(const std::vector<uint8_t>& bytes, int offset) const;
};
