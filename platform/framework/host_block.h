#pragma once
// A block of host memory of a fixed size, zero-filled, allocated through the host and given back when the
// object goes. Messages to other plug-ins travel in one.

#include <cstdint>

namespace hdi::core {

class HostBlock {
public:
    // Empty (data() null) when the host gives no block.
    explicit HostBlock(std::uint64_t size);
    ~HostBlock();
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;

    bool isEmpty() const { return data_ == nullptr; }
    unsigned char* data() const { return static_cast<unsigned char*>(data_); }
    std::uint64_t size() const { return data_ ? size_ : 0; }

private:
    void* data_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace hdi::core
