/*
 * Runs zlib's crc32 over the bytes from the offset on and splits the result into bytes by
 * shifting.
 */
#include "app/player/Crc32.h"
#include <zlib.h>

uint32_t Crc32::ComputeChecksum(const std::vector<uint8_t>& bytes, int offset) const {
    // The sign is tested first, because the cast would turn -1 into a huge size.
    if (offset < 0 || static_cast<size_t>(offset) >= bytes.size()) return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes.data() + offset, static_cast<uInt>(bytes.size() - offset));
    return static_cast<uint32_t>(crc);
}

std::array<uint8_t, 4> Crc32::ComputeChecksumBytes(const std::vector<uint8_t>& bytes, int offset) const {
    const uint32_t v = ComputeChecksum(bytes, offset);
    // 0xCBF43926 becomes 26 39 F4 CB.
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}
