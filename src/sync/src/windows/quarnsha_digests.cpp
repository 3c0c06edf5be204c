/*
 * Computes SHA-256, SHA-1 and HMAC-SHA-256 through the Windows CNG calls. The one-shot functions
 * go through hash_once, which creates a hash object, feeds it, finishes it and destroys it; Sha256
 * keeps such an object in its Context so that input can come in pieces. Both take their algorithm
 * handle from a function-local static that is opened on first use. A failed status reaches the
 * caller as std::bad_alloc.
 */
#include <sync/quarnsha.hpp>

#include <windows.h>

#include <bcrypt.h>

#include <new>

namespace quarnsha {
namespace {

// The digests cannot fail on valid arguments; a failure here is the
// system running out of memory.
void require(NTSTATUS status) {
    if (!BCRYPT_SUCCESS(status))
        throw std::bad_alloc();
}

// One algorithm provider per kind, opened once for the process; a
// provider serves any number of threads.
BCRYPT_ALG_HANDLE provider(const wchar_t* algorithm, ULONG flags) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    require(BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, flags));
    return handle;
}

BCRYPT_ALG_HANDLE sha256_provider() {
    // If provider throws, the static stays uninitialized and the next call tries again.
    static BCRYPT_ALG_HANDLE handle = provider(BCRYPT_SHA256_ALGORITHM, 0);
    return handle;
}

BCRYPT_ALG_HANDLE sha1_provider() {
    static BCRYPT_ALG_HANDLE handle = provider(BCRYPT_SHA1_ALGORITHM, 0);
    return handle;
}

BCRYPT_ALG_HANDLE hmac_sha256_provider() {
    // The HMAC flag belongs to the provider, not to a single hash, so keyed hashing needs a handle
    // of its own beside sha256_provider's.
    static BCRYPT_ALG_HANDLE handle = provider(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    return handle;
}

void hash_once(BCRYPT_ALG_HANDLE algorithm, const void* key, size_t key_length, const void* bytes, size_t count,
               uint8_t* digest, ULONG digest_size) {
    BCRYPT_HASH_HANDLE hash = nullptr;
    require(BCryptCreateHash(algorithm, &hash, nullptr, 0, static_cast<PUCHAR>(const_cast<void*>(key)),
                             static_cast<ULONG>(key_length), 0));
    NTSTATUS status =
        count == 0 ? 0
                   : BCryptHashData(hash, static_cast<PUCHAR>(const_cast<void*>(bytes)), static_cast<ULONG>(count), 0);
    // The status is kept instead of thrown here, so that the hash object is destroyed before
    // require reports a failure.
    if (BCRYPT_SUCCESS(status))
        status = BCryptFinishHash(hash, digest, digest_size, 0);
    BCryptDestroyHash(hash);
    require(status);
}

} // namespace

struct Sha256::Context {
    BCRYPT_HASH_HANDLE hash;
};

Sha256::Sha256() : context_(new Context{nullptr}) {
    if (!BCRYPT_SUCCESS(BCryptCreateHash(sha256_provider(), &context_->hash, nullptr, 0, nullptr, 0, 0))) {
        // A constructor that throws gets no destructor call, so the context is freed by hand.
        delete context_;
        throw std::bad_alloc();
    }
}

Sha256::~Sha256() {
    BCryptDestroyHash(context_->hash);
    delete context_;
}

void Sha256::update(const void* bytes, size_t count) {
    if (count != 0)
        require(BCryptHashData(context_->hash, static_cast<PUCHAR>(const_cast<void*>(bytes)), static_cast<ULONG>(count),
                               0));
}

// The hash object wasn't created as reusable, so final may be called once, after the last update.
void Sha256::final(uint8_t digest[32]) { require(BCryptFinishHash(context_->hash, digest, 32, 0)); }

void sha256(const void* bytes, size_t count, uint8_t digest[32]) {
    hash_once(sha256_provider(), nullptr, 0, bytes, count, digest, 32);
}

void sha1(const void* bytes, size_t count, uint8_t digest[20]) {
    hash_once(sha1_provider(), nullptr, 0, bytes, count, digest, 20);
}

void hmac_sha256(const void* key, size_t key_length, const void* message, size_t message_length, uint8_t mac[32]) {
    // An empty key is a key of no bytes, not the absence of one.
    static const uint8_t empty_key = 0;
    hash_once(hmac_sha256_provider(), key_length == 0 ? &empty_key : key, key_length, message, message_length, mac, 32);
}

} // namespace quarnsha
