/*
 * Hashes a whole block in one nettle pass; the static_assert keeps the array's size equal to
 * nettle's digest size.
 */
#include "platform/digest.h"

#include <nettle/sha2.h>

static_assert(std::tuple_size_v<TSha256> == SHA256_DIGEST_SIZE);

TSha256 Sha256(const void* data, std::size_t size) {
    TSha256 digest;
    sha256_ctx sha;
    sha256_init(&sha);
    sha256_update(&sha, size, static_cast<const std::uint8_t*>(data));
    sha256_digest(&sha, digest.size(), digest.data());
    return digest;
}
