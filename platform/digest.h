// Digests: SHA-256 of a block of bytes (nettle).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using TSha256 = std::array<std::uint8_t, 32>;
TSha256 Sha256(const void* data, std::size_t size);
