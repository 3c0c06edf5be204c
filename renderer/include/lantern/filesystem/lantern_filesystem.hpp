// A small read-only file-system interface, so that the same code reads a
// texture pack that is a folder or one zip archive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Lantern {

class FileSystemIteratorImplementation {
public:
    virtual ~FileSystemIteratorImplementation() = default;
    virtual const std::string& value() = 0;
    virtual void increment() = 0;
    virtual bool compare(const FileSystemIteratorImplementation* other) const = 0;
};

class FileSystem {
public:
    // Walks the entry names; two iterators are equal at the same position.
    class Iterator {
    public:
        explicit Iterator(std::shared_ptr<FileSystemIteratorImplementation> implementation);
        const std::string& operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const;

    private:
        std::shared_ptr<FileSystemIteratorImplementation> implementation;
    };

    virtual ~FileSystem() = default;
    virtual Iterator begin() const = 0;
    virtual Iterator end() const = 0;
    // True when the whole entry was placed at the destination.
    virtual bool load(const std::string& name, uint8_t* destination, size_t destinationSize) const = 0;
    // The entry's size after decoding; 0 when there is no such entry.
    virtual size_t getSize(const std::string& name) const = 0;
    virtual bool exists(const std::string& name) const = 0;
    virtual std::string makeCanonical(const std::string& path) const = 0;

    // Resizes the vector to the entry's size and loads the entry into it;
    // false for an empty or missing entry.
    bool load(const std::string& name, std::vector<uint8_t>& destination) const;
};

} // namespace Lantern
