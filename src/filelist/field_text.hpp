// FieldText: a short column text of an entry (its size or date as shown),
// held in the entry itself. A list of a million entries keeps two of them
// per entry, so they take a few bytes rather than a whole string each.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace quorbel::filelist {

template <std::size_t Capacity>
class FieldText {
    static_assert(Capacity < 256, "the length is kept in one byte");

  public:
    FieldText() = default;
    FieldText(std::string_view text) { assign(text); }
    FieldText(const char* text) { assign(text); }
    FieldText(const std::string& text) { assign(text); }

    FieldText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    FieldText& operator=(const char* text) { return *this = std::string_view(text); }
    FieldText& operator=(const std::string& text) { return *this = std::string_view(text); }

    std::string_view view() const { return {chars_, size_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t index) const { return chars_[index]; }

    friend bool operator==(const FieldText& a, const FieldText& b) { return a.view() == b.view(); }
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const FieldText& a, const Text& b) {
        return a.view() == std::string_view(b);
    }
    friend std::ostream& operator<<(std::ostream& out, const FieldText& text) {
        return out << text.view();
    }

  private:
    // A column text longer than the field (no size or date comes near it)
    // keeps its first Capacity characters.
    void assign(std::string_view text) {
        size_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
        std::copy_n(text.data(), size_, chars_);
    }

    char chars_[Capacity]{};
    std::uint8_t size_ = 0;
};

}  // namespace quorbel::filelist
