// GroupPattern: the wildcard text of a wildcard line, held by every entry
// the line made. Entries belong to one group when they hold the very same
// pattern (not merely equal text). One pointer wide, since every entry of
// every list has one, most of them empty.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quorbel::filelist {

class GroupPattern {
  public:
    GroupPattern() = default;
    GroupPattern(std::nullptr_t) {}
    // A new group's pattern.
    static GroupPattern make(std::string_view text) {
        GroupPattern pattern;
        pattern.shared_ = new Shared{{1}, std::string(text)};
        return pattern;
    }
    GroupPattern(const GroupPattern& other) noexcept : shared_(other.shared_) {
        if (shared_ != nullptr) {
            shared_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    GroupPattern(GroupPattern&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
    GroupPattern& operator=(GroupPattern other) noexcept {
        std::swap(shared_, other.shared_);
        return *this;
    }
    ~GroupPattern() { reset(); }

    void reset() {
        Shared* shared = std::exchange(shared_, nullptr);
        if (shared != nullptr && shared->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete shared;
        }
    }

    explicit operator bool() const { return shared_ != nullptr; }
    // The pattern's text, or null for an entry of no group; the address
    // stands for the group.
    const std::string* get() const { return shared_ != nullptr ? &shared_->text : nullptr; }
    const std::string& operator*() const { return shared_->text; }

    friend bool operator==(const GroupPattern& a, const GroupPattern& b) {
        return a.shared_ == b.shared_;
    }
    friend bool operator==(const GroupPattern& a, std::nullptr_t) { return a.shared_ == nullptr; }
    friend std::ostream& operator<<(std::ostream& out, const GroupPattern& pattern) {
        return pattern ? out << *pattern : out << "(no group)";
    }

  private:
    struct Shared {
        std::atomic<std::uint32_t> holders;
        const std::string text;
    };

    Shared* shared_ = nullptr;
};

}  // namespace quorbel::filelist
