// Secrets in the desktop's keyring, through the Secret Service that the
// session bus offers (GNOME Keyring, KWallet and others). Each secret is an
// item of the default collection found by the attribute "key".
#include <quarn/platform.hpp>

#include <libsecret/secret.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char service_name[] = "org.freedesktop.secrets";
constexpr char service_path[] = "/org/freedesktop/secrets";
// Long enough for the bus to start a keyring that is not running yet.
constexpr int service_patience_ms = 15000;

SecretSchema make_schema() {
    SecretSchema schema{};
    schema.name = "com.tessaly.Velmor.Secret";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}

const SecretSchema* velmor_schema() {
    static const SecretSchema schema = make_schema();
    return &schema;
}

// Keys become attribute values and, on other platforms, file names.
bool plain_key(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool refuse_key(const std::string& key) {
    if (plain_key(key))
        return false;
    std::fprintf(stderr, "[secure] refused a key that is not a plain identifier\n");
    return true;
}

// Libsecret's messages name the call and the bus, never the secret.
void log_failure(const char* what, GError* error) {
    std::fprintf(stderr, "[secure] %s failed: %s\n", what, error->message);
    g_error_free(error);
}

// A connection of its own, so that the answer follows the session bus the
// environment names now rather than one remembered from an earlier call.
bool service_answers() {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address == nullptr) {
        g_error_free(error);
        return false;
    }
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_free(address);
    if (bus == nullptr) {
        g_error_free(error);
        return false;
    }
    GVariant* reply =
        g_dbus_connection_call_sync(bus, service_name, service_path, "org.freedesktop.DBus.Peer", "Ping", nullptr,
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, service_patience_ms, nullptr, &error);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    if (reply == nullptr) {
        g_error_free(error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace

bool quarn::secure_put(const std::string& key, const std::string& value) {
    if (refuse_key(key))
        return false;
    SecretValue* secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    const std::string label = "Velmor " + key;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_binary_sync(velmor_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                              secret, nullptr, &error, "key", key.c_str(), nullptr);
    secret_value_unref(secret);
    if (!stored) {
        log_failure("storing a secret", error);
        return false;
    }
    return true;
}

bool quarn::secure_get(const std::string& key, std::string& value) {
    value.clear();
    if (refuse_key(key))
        return false;
    GError* error = nullptr;
    SecretValue* secret =
        secret_password_lookup_binary_sync(velmor_schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (secret == nullptr) {
        if (error != nullptr)
            log_failure("reading a secret", error);
        return false;
    }
    gsize length = 0;
    const gchar* data = secret_value_get(secret, &length);
    value.assign(data, length);
    secret_value_unref(secret);
    return !value.empty();
}

void quarn::secure_erase(const std::string& key) {
    if (refuse_key(key))
        return;
    GError* error = nullptr;
    secret_password_clear_sync(velmor_schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error != nullptr)
        log_failure("erasing a secret", error);
}

const char* quarn::secure_kind() { return service_answers() ? "the desktop's keyring" : "none"; }
