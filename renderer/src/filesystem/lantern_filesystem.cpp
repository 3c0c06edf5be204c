/*
 * Forwards Iterator's operators to a shared implementation and builds the vector load on getSize
 * and the raw load. Iterators that hold the same implementation advance together.
 */
#include "lantern/filesystem/lantern_filesystem.hpp"

#include <utility>

namespace Lantern {

FileSystem::Iterator::Iterator(std::shared_ptr<FileSystemIteratorImplementation> implementation_)
    : implementation(std::move(implementation_)) {}

const std::string& FileSystem::Iterator::operator*() const { return implementation->value(); }

FileSystem::Iterator& FileSystem::Iterator::operator++() {
    implementation->increment();
    return *this;
}

bool FileSystem::Iterator::operator==(const Iterator& other) const {
    return implementation->compare(other.implementation.get());
}

bool FileSystem::load(const std::string& name, std::vector<uint8_t>& destination) const {
    const size_t size = getSize(name);
    // Size 0 counts as failure, so an empty file is not loaded and destination keeps its old
    // contents.
    if (size == 0) {
        return false;
    }
    destination.resize(size);
    return load(name, destination.data(), destination.size());
}

} // namespace Lantern
