// SharedText: a description that entries share until one of them changes
// it. Every member of a wildcard line has the line's description; over a
// directory of thousands of files, with many extended lines, copies per
// member would take hundreds of megabytes. A text is one block (its count
// of holders, its length and its characters), so that a list of a million
// entries costs one allocation per description and no more.
#pragma once

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quorbel::filelist {

class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string_view text)
        : block_(Block::make(text, text.empty() ? 0 : roomFor(text.size()))) {}
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    SharedText(const SharedText& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) {
            block_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedText(SharedText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(SharedText other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    SharedText& operator=(std::string_view text) { return *this = SharedText(text); }
    SharedText& operator=(const std::string& text) { return *this = SharedText(text); }
    SharedText& operator=(const char* text) { return *this = SharedText(text); }
    ~SharedText() { Block::release(block_); }

    std::string_view view() const {
        return block_ != nullptr ? std::string_view(block_->chars(), block_->size)
                                 : std::string_view();
    }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    std::size_t size() const { return block_ != nullptr ? block_->size : 0; }
    bool empty() const { return size() == 0; }

    // Changing the text gives this holder a copy of its own first when the
    // text is shared: the others keep theirs.
    SharedText& operator+=(std::string_view more) {
        if (more.empty()) {
            return *this;
        }
        own(more.size());
        std::memcpy(block_->chars() + block_->size, more.data(), more.size());
        block_->size += static_cast<std::uint32_t>(more.size());
        return *this;
    }
    SharedText& operator+=(char c) { return *this += std::string_view(&c, 1); }
    // The text followed by a line end and `line`, with one copy at most.
    SharedText& appendLine(std::string_view line) {
        own(1 + line.size());
        block_->chars()[block_->size] = '\n';
        std::memcpy(block_->chars() + block_->size + 1, line.data(), line.size());
        block_->size += static_cast<std::uint32_t>(1 + line.size());
        return *this;
    }

    // True when both hold the very same text (not merely equal bytes).
    bool sharesTextWith(const SharedText& other) const {
        return block_ != nullptr && block_ == other.block_;
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.view() == b.view();
    }
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const SharedText& a, const Text& b) {
        return a.view() == std::string_view(b);
    }
    friend std::string operator+(const SharedText& a, std::string_view b) {
        std::string joined(a.view());
        joined.append(b);
        return joined;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.view();
    }

  private:
    // The holders' count, the length and the characters, in one allocation;
    // its room is what `roomFor` gives for its length.
    struct Block {
        std::atomic<std::uint32_t> holders;
        std::uint32_t size;

        char* chars() { return reinterpret_cast<char*>(this + 1); }
        const char* chars() const { return reinterpret_cast<const char*>(this + 1); }

        // A block holding `text` with room for at least `room` characters;
        // none for an empty text that needs no room.
        static Block* make(std::string_view text, std::size_t room) {
            if (room == 0) {
                return nullptr;
            }
            if (room > std::numeric_limits<std::uint32_t>::max()) {
                throw std::length_error("description too long");
            }
            void* memory = ::operator new(sizeof(Block) + room);
            Block* block = new (memory) Block{{1}, static_cast<std::uint32_t>(text.size())};
            if (!text.empty()) {
                std::memcpy(block->chars(), text.data(), text.size());
            }
            return block;
        }

        static void release(Block* block) {
            if (block != nullptr && block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                block->~Block();
                ::operator delete(block);
            }
        }
    };

    // Room is given in steps of 16 bytes with the block's own 8: a text can
    // then grow to the end of its step without a new block.
    static std::size_t roomFor(std::size_t size) {
        return ((size + sizeof(Block) + 15) & ~std::size_t{15}) - sizeof(Block);
    }

    // Makes the block this holder's own, with room for `more` characters: a
    // shared block, or one without room, is copied.
    void own(std::size_t more) {
        const std::size_t needed = size() + more;
        if (block_ != nullptr && block_->holders.load(std::memory_order_acquire) == 1 &&
            roomFor(block_->size) >= needed) {
            return;
        }
        Block* grown = Block::make(view(), roomFor(needed));
        Block::release(std::exchange(block_, grown));
    }

    Block* block_ = nullptr;
};

}  // namespace quorbel::filelist
