/*
 * Keeps a pack's replacement entries in a vector, with a map from 64-bit texture hash to vector
 * index for lookup. The hash text in an entry is the source of its key: stringToHash parses it as
 * hexadecimal, so adding, fixing and rebuilding all key the map alike. Code that fills the vector
 * directly has to call buildHashMaps before looking anything up. The rest are text helpers for
 * hashes, paths and file extensions.
 */
#include "lantern/textures/lantern_replacement_database.hpp"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace Lantern {

uint32_t ReplacementDatabase::addReplacement(const ReplacementTexture& texture) {
    const uint64_t hash = stringToHash(texture.hashes.lantern);
    const auto mapped = tmemHashToIndex.find(hash);
    if (mapped != tmemHashToIndex.end()) {
        // A known hash overwrites its entry in place, so the indices held by the map stay valid
        // and the vector does not grow.
        textures[mapped->second] = texture;
        return mapped->second;
    }
    const uint32_t index = uint32_t(textures.size());
    textures.push_back(texture);
    tmemHashToIndex[hash] = index;
    return index;
}

void ReplacementDatabase::fixReplacement(const std::string& oldHash, const ReplacementTexture& texture) {
    const auto mapped = tmemHashToIndex.find(stringToHash(oldHash));
    if (mapped == tmemHashToIndex.end()) {
        return;
    }
    // The index is copied out first because the erase below invalidates the iterator.
    const uint32_t index = mapped->second;
    textures[index] = texture;
    tmemHashToIndex.erase(mapped);
    tmemHashToIndex[stringToHash(texture.hashes.lantern)] = index;
}

ReplacementTexture ReplacementDatabase::getReplacement(uint64_t hash) const {
    const auto mapped = tmemHashToIndex.find(hash);
    // An unknown hash gives a default-constructed entry, which callers recognise by its empty hash
    // text.
    return mapped != tmemHashToIndex.end() ? textures[mapped->second] : ReplacementTexture();
}

ReplacementTexture ReplacementDatabase::getReplacement(const std::string& hash) const {
    return getReplacement(stringToHash(hash));
}

void ReplacementDatabase::buildHashMaps() {
    tmemHashToIndex.clear();
    for (uint32_t i = 0; i < textures.size(); i++) {
        // Entries without a hash text stay in the vector but get no key. When two entries share a
        // hash, the later one wins.
        if (!textures[i].hashes.lantern.empty()) {
            tmemHashToIndex[stringToHash(textures[i].hashes.lantern)] = i;
        }
    }
}

uint64_t ReplacementDatabase::stringToHash(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 16); }

std::string ReplacementDatabase::hashToString(uint32_t hash) {
    // Eight hex digits and the terminator; 0x1a2b becomes "00001a2b".
    char text[9];
    std::snprintf(text, sizeof(text), "%08" PRIx32, hash);
    return text;
}

std::string ReplacementDatabase::hashToString(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof(text), "%016" PRIx64, hash);
    return text;
}

std::string ReplacementDatabase::toLower(std::string text) {
    // The cast to uint8_t matters because std::tolower is undefined for negative char values,
    // which bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return text;
}

bool ReplacementDatabase::isExtensionKnown(const std::string& extension) {
    return std::find(ReplacementKnownExtensions.begin(), ReplacementKnownExtensions.end(), extension) !=
           ReplacementKnownExtensions.end();
}

std::string ReplacementDatabase::removeKnownExtension(const std::string& path) {
    const std::string lower = toLower(path);
    for (const std::string_view extension : ReplacementKnownExtensions) {
        if (endsWith(lower, std::string(extension))) {
            // Matching uses the lowered copy but the cut is made on the original, so "UI/Logo.PNG"
            // gives "UI/Logo" when ".png" is a known extension.
            return path.substr(0, path.size() - extension.size());
        }
    }
    return path;
}

bool ReplacementDatabase::endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace Lantern
