/*
 * Computes SHA-256, SHA-1 and HMAC-SHA-256 through OpenSSL, either piece by piece with the Sha256
 * class or in one call with the free functions. Failures surface as std::bad_alloc, so callers
 * have no result to check.
 */
#include <sync/quarnsha.hpp>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <new>

namespace quarnsha {
namespace {

// The digests cannot fail on valid arguments; a failure here is the
// library running out of memory.
void require(int result) {
    if (result != 1)
        throw std::bad_alloc();
}

} // namespace

struct Sha256::Context {
    EVP_MD_CTX* digest;
};

Sha256::Sha256() : context_(new Context{EVP_MD_CTX_new()}) {
    if (context_->digest == nullptr || EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr) != 1) {
        // The destructor doesn't run when a constructor throws, so both allocations are released
        // here; EVP_MD_CTX_free accepts null.
        EVP_MD_CTX_free(context_->digest);
        delete context_;
        throw std::bad_alloc();
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(context_->digest);
    delete context_;
}

void Sha256::update(const void* bytes, size_t count) {
    if (count != 0)
        require(EVP_DigestUpdate(context_->digest, bytes, count));
}

// Finishes the digest: the context takes no further update afterwards.
void Sha256::final(uint8_t digest[32]) { require(EVP_DigestFinal_ex(context_->digest, digest, nullptr)); }

void sha256(const void* bytes, size_t count, uint8_t digest[32]) {
    require(EVP_Digest(count == 0 ? "" : bytes, count, digest, nullptr, EVP_sha256(), nullptr));
}

void sha1(const void* bytes, size_t count, uint8_t digest[20]) {
    require(EVP_Digest(count == 0 ? "" : bytes, count, digest, nullptr, EVP_sha1(), nullptr));
}

void hmac_sha256(const void* key, size_t key_length, const void* message, size_t message_length, uint8_t mac[32]) {
    // Stands in for an empty key or message so that OpenSSL gets no null pointer; the length
    // passed stays 0, so the byte isn't read.
    static const uint8_t nothing = 0;
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key_length == 0 ? &nothing : key, static_cast<int>(key_length),
             static_cast<const uint8_t*>(message_length == 0 ? &nothing : message), message_length, mac,
             &length) == nullptr)
        throw std::bad_alloc();
}

} // namespace quarnsha
