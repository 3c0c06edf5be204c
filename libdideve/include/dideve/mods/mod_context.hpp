// Everything the program knows about mods: the kinds of content a mod can
// carry, the file extensions that hold mods, the games mods may target, the
// mods opened from the mods folder, which of them are enabled and in which
// order, their configuration and the thread that saves it, and the state the
// load pipeline builds while mods run inside the game.
//
// The runtime holds one context for the process and serialises every call
// into it with its own lock. Inside, the context lock guards the opened
// mods, the enabled sets, the order and the latest game mode; the
// configuration lock guards option values. Both are plain mutexes, taken in
// that order.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/game.hpp>
#include <dideve/mods/function_patching.hpp>
#include <dideve/mods/mod_handle.hpp>
#include <dideve/mods/mod_manifest.hpp>
#include <dideve/mods/mod_types.hpp>
#include <dideve/overlays.hpp>

#include <D64Edorid/live_output.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace dideve::mods {

struct ModContainerType {
    // Empty: every registered content type is looked for.
    std::vector<ModContentTypeId> supported_content_types;
    // A file of this kind without "mod.json" is refused; otherwise it opens
    // with a default manifest.
    bool requires_manifest = true;
};

// A place in a game function where mods hook in: its entry, or just before
// it returns.
struct HookDefinition {
    uint32_t section_rom = 0;
    uint32_t function_vram = 0;
    bool at_return = false;

    bool operator==(const HookDefinition&) const = default;
};

struct HookDefinitionHash {
    std::size_t operator()(const HookDefinition& definition) const {
        return static_cast<std::size_t>(uint64_t{definition.section_rom} << 32 | definition.function_vram |
                                        (definition.at_return ? 1u : 0u));
    }
};

// The save thread's messages.
struct ModConfigQueueSaveMod {
    std::string mod_id;
};
struct ModConfigQueueSave {};
struct ModConfigQueueEnd {};
struct ModConfigSetLatestGamemode {};
using ModConfigQueueMessage =
    std::variant<ModConfigQueueSaveMod, ModConfigQueueSave, ModConfigQueueEnd, ModConfigSetLatestGamemode>;

struct RegeneratedList;

// A hooked game function with the slot its hook runs in.
using HookSlot = std::pair<HookDefinition, std::size_t>;
using BasePatchedFunctions = std::unordered_map<dideve_func_t*, overlays::BasePatchedFunction>;
using SectionVromMap = std::unordered_map<uint32_t, std::size_t>;

// "section: 0x" and the section's ROM address, " func: 0x" and the
// function's vram in eight digits: where a game function is, in mod
// messages.
std::string game_function_location(uint32_t section_rom, uint32_t function_vram);

// Bound to each import of a mod from an optional dependency that is not
// installed: the low 32 bits of `value` are the mod's index, the high ones
// the import's. Shows which function was called and ends the program.
[[noreturn]] void unmet_dependency_handler(uint8_t* rdram, dideve_context* ctx, std::size_t value);

class ModContext {
public:
    // Registers the code and ROM-patch content types and the "dvm"
    // container, and starts the save thread.
    ModContext();
    // Stops the save thread, then releases every mod.
    ~ModContext();
    ModContext(const ModContext&) = delete;
    ModContext& operator=(const ModContext&) = delete;

    // Registration.
    ModContentTypeId register_content_type(const ModContentType& type);
    // Refused for an unknown content type, an extension holding a dot, or
    // one already registered.
    bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest);
    bool is_content_runtime_toggleable(ModContentTypeId content_type) const;
    void register_game(const std::string& mod_game_id);
    bool is_game_registered(const std::string& mod_game_id) const;
    void register_embedded_mod(const std::string& mod_id, std::span<const uint8_t> bytes);
    void register_deprecated_mod(const std::string& mod_id, DeprecationStatus status, const Version& version);
    ModContentTypeId code_content_type() const { return code_content_type_id; }
    ModContentTypeId rom_patch_content_type() const { return rom_patch_content_type_id; }

    // The registry of opened mods. Scanning closes every mod first; it may
    // only run while no mods are loaded.
    std::vector<ModOpenErrorDetails> scan_mod_folder(const std::filesystem::path& folder);
    void add_opened_mod(ModManifest&& manifest, config::Config&& config, std::vector<std::size_t>&& game_indices,
                        std::vector<ModContentTypeId>&& content_types, std::vector<char>&& thumbnail);
    void close_mods();
    std::size_t num_opened_mods() const { return opened_mods.size(); }
    // An index at or past num_opened_mods() gives empty values.
    std::string get_mod_id(std::size_t mod_index) const;
    std::string get_mod_display_name(std::size_t mod_index) const;
    std::filesystem::path get_mod_path(std::size_t mod_index) const;
    Version get_mod_version(std::size_t mod_index) const;
    std::string get_mod_id_from_filename(const std::filesystem::path& filename) const;
    std::filesystem::path get_mod_filename(const std::string& mod_id) const;
    void set_mods_config_path(const std::filesystem::path& path);
    void set_mod_config_directory(const std::filesystem::path& path);
    const std::filesystem::path& get_mods_config_path() const { return mods_config_path; }
    const std::filesystem::path& get_mod_config_directory() const { return mod_config_directory; }

    // Opening one mod.
    ModOpenError open_mod_from_path(const std::filesystem::path& path, std::string& error_param,
                                    const std::vector<ModContentTypeId>& supported_content_types,
                                    bool requires_manifest);
    ModOpenError open_mod_from_memory(std::span<const uint8_t> bytes, std::string& error_param,
                                      const std::vector<ModContentTypeId>& supported_content_types,
                                      bool requires_manifest);
    ModOpenError open_mod_from_manifest(ModManifest& manifest, std::string& error_param,
                                        const std::vector<ModContentTypeId>& supported_content_types,
                                        bool requires_manifest);

    // Enabling and ordering.
    void enable_mod(const std::string& mod_id, bool enabled, bool trigger_save);
    bool is_mod_enabled(const std::string& mod_id) const;
    bool is_mod_auto_enabled(const std::string& mod_id) const;
    // Reads "mods.json" and rebuilds the order and the enabled mods.
    void load_mods_config();
    void rebuild_mod_order_lookup();
    void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, std::size_t index);
    // All bits set for an id that names no opened mod.
    std::size_t get_mod_order_index(const std::string& mod_id) const;
    std::size_t get_mod_order_index(std::size_t mod_index) const;
    std::string get_latest_game_mode_id() const;
    void set_latest_game_mode_id(const std::string& game_mode_id);
    std::size_t game_mode_count(const std::string& mod_game_id, bool include_disabled) const;
    ModLoadError load_mod(ModHandle& mod, std::string& error_param);
    static void on_code_mod_enabled(ModContext& context, const ModHandle& mod);

    // Configuration.
    void set_mod_config_value(std::size_t mod_index, const std::string& option_id,
                              const config::ConfigValueVariant& value);
    void set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                              const config::ConfigValueVariant& value);
    config::ConfigValueVariant get_mod_config_value(std::size_t mod_index, const std::string& option_id) const;
    config::ConfigValueVariant get_mod_config_value(const std::string& mod_id, const std::string& option_id) const;
    config::Config* get_mod_config(const std::string& mod_id);
    const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) const;

    // Details for user interfaces and mods.
    std::optional<ModDetails> get_details_for_mod(const std::string& mod_id) const;
    std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) const;
    const std::vector<char>& get_mod_thumbnail(const std::string& mod_id) const;
    DependencyStatus is_dependency_met(std::size_t mod_index, const std::string& dependency_id) const;
    ModImportInfo get_mod_import_info(std::size_t mod_index, std::size_t import_index) const;
    bool is_mod_deprecated(const std::string& mod_id, const Version& version) const;
    DeprecationStatus get_mod_deprecation_status(const std::string& mod_id) const;
    Version get_mod_deprecation_version(const std::string& mod_id) const;

    // The load pipeline, run once per game start with the runtime's lock
    // held. An empty result means every selected mod is active.
    std::vector<ModLoadErrorDetails> load_mods(const GameEntry& game_entry, const std::string& game_mode_id,
                                               uint8_t* rdram, int32_t load_address, uint32_t& ram_used);
    void unload_mods();
    void check_dependencies(ModHandle& mod, std::vector<std::pair<ModLoadError, std::string>>& errors);
    CodeModLoadError init_mod_code(uint8_t* rdram, const SectionVromMap& section_vrom_map, ModHandle& mod,
                                   int32_t load_address, bool hooks_available, uint32_t& ram_used);
    CodeModLoadError load_mod_code(uint8_t* rdram, ModHandle& mod, uint32_t base_event_index, std::string& error_param);
    CodeModLoadError resolve_code_dependencies(ModHandle& mod, std::size_t mod_index,
                                               const BasePatchedFunctions& base_patched_funcs,
                                               std::string& error_param);
    std::vector<ModLoadErrorDetails> regenerate_with_hooks(const std::vector<HookSlot>& sorted_hooks,
                                                           const SectionVromMap& section_vrom_map,
                                                           const BasePatchedFunctions& base_patched_funcs,
                                                           std::span<const uint8_t> image);
    // The game mods are loaded for; none when they are not loaded.
    std::optional<std::size_t> get_active_game() const;
    std::size_t get_num_events() const { return num_events; }
    const std::unordered_map<HookDefinition, std::size_t, HookDefinitionHash>& get_hook_slots() const {
        return hook_slots;
    }

private:
    static constexpr std::size_t no_game = SIZE_MAX;

    bool mods_loaded() const { return active_game != no_game; }
    ModHandle* find_opened_mod(const std::string& mod_id);
    const ModHandle* find_opened_mod(const std::string& mod_id) const;
    bool is_deprecation_refused(const std::string& mod_id, const Version& version) const;
    void run_on_enabled(const ModHandle& mod);
    void run_on_disabled(const ModHandle& mod);
    void add_required_mods(const std::string& mod_id, std::unordered_set<std::string>& required, bool run_callbacks);
    dideve_func_t* make_shim(D64Edorid::ShimFunction::Target* target, std::size_t value);
    CodeModLoadError resolve_imports(ModHandle& mod, std::size_t mod_index, std::string& error_param);
    CodeModLoadError resolve_callbacks(ModHandle& mod, std::size_t mod_index, std::string& error_param);
    CodeModLoadError resolve_replacements(ModHandle& mod, const BasePatchedFunctions& base_patched_funcs,
                                          std::string& error_param);
    // Rebuilds the listed game functions with their hooks and redirects
    // them; none when the rebuild fails (nothing is then redirected).
    std::unique_ptr<ModCodeHandle> apply_regenlist(const RegeneratedList& list, std::span<const uint8_t> image);
    // Gives every redirected game function its first bytes back.
    void restore_redirected_functions();
    void dirty_mod_configuration_thread_process();
    void handle_save_message(const ModConfigQueueMessage& message, std::unordered_set<std::string>& pending_mods,
                             bool& save_mods_list, bool& stop);

    std::vector<ModContentType> content_types;
    std::unordered_map<std::string, ModContainerType> container_types;
    std::unordered_map<std::string, std::size_t> registered_games;
    std::map<std::string, std::span<const uint8_t>> embedded_mods;
    std::vector<ModHandle> opened_mods;
    std::unordered_map<std::string, std::size_t> opened_mods_by_id;
    std::unordered_map<std::string, std::size_t> opened_mods_by_filename;
    std::vector<std::size_t> mod_order;
    std::vector<std::size_t> mod_order_lookup;
    mutable std::mutex context_mutex;
    std::unordered_set<std::string> opened_mod_ids;
    std::unordered_set<std::string> enabled_mods;
    std::unordered_set<std::string> auto_enabled_mods;
    std::unordered_map<std::string, DeprecatedMod> deprecated_mods;
    std::unordered_map<dideve_func_t*, PatchData> patched_funcs;
    // Game functions redirected to their rebuilt code, with their bytes.
    std::vector<std::pair<dideve_func_t*, PatchData>> regenerated_patches;
    std::unordered_map<std::string, std::size_t> loaded_mods_by_id;
    std::thread save_thread;
    moodycamel::BlockingConcurrentQueue<ModConfigQueueMessage> save_queue;
    std::filesystem::path mods_config_path;
    std::filesystem::path mod_config_directory;
    mutable std::mutex config_mutex;
    std::vector<std::size_t> loaded_code_mods;
    std::unique_ptr<ModCodeHandle> regenerated_code;
    std::unique_ptr<ModCodeHandle> regenerated_patch_code;
    std::unordered_map<HookDefinition, std::size_t, HookDefinitionHash> hook_slots;
    std::vector<bool> processed_hook_slots;
    std::vector<std::unique_ptr<D64Edorid::ShimFunction>> loaded_shims;
    config::ConfigSchema empty_schema;
    std::vector<char> empty_thumbnail;
    std::size_t num_events = 0;
    ModContentTypeId code_content_type_id = 0;
    ModContentTypeId rom_patch_content_type_id = 0;
    std::size_t active_game = no_game;
    std::string latest_game_mode_id;
};

} // namespace dideve::mods
