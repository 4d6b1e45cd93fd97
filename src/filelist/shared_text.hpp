// SharedText: a description that entries share until one of them changes
// it. Every member of a wildcard line has the line's description; over a
// directory of thousands of files, with many extended lines, copies per
// member would take hundreds of megabytes.
#pragma once

#include <concepts>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace quorbel::filelist {

class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string text) : text_(std::make_shared<std::string>(std::move(text))) {}
    SharedText(std::string_view text) : SharedText(std::string(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    SharedText& operator=(std::string text) {
        text_ = std::make_shared<std::string>(std::move(text));
        return *this;
    }
    SharedText& operator=(std::string_view text) { return *this = std::string(text); }
    SharedText& operator=(const char* text) { return *this = std::string(text); }

    const std::string& str() const { return text_ ? *text_ : emptyText(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }

    // Changing the text gives this holder a copy of its own first when the
    // text is shared: the others keep theirs.
    SharedText& operator+=(std::string_view more) {
        own().append(more);
        return *this;
    }
    SharedText& operator+=(char c) {
        own().push_back(c);
        return *this;
    }

    // True when both hold the very same text (not merely equal bytes).
    bool sharesTextWith(const SharedText& other) const {
        return text_ != nullptr && text_ == other.text_;
    }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const SharedText& a, const Text& b) {
        return a.str() == std::string_view(b);
    }
    friend std::string operator+(const SharedText& a, std::string_view b) {
        std::string joined = a.str();
        joined.append(b);
        return joined;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.str();
    }

  private:
    static const std::string& emptyText() {
        static const std::string empty;
        return empty;
    }

    std::string& own() {
        if (!text_) {
            text_ = std::make_shared<std::string>();
        } else if (text_.use_count() > 1) {
            text_ = std::make_shared<std::string>(*text_);
        }
        return *text_;
    }

    std::shared_ptr<std::string> text_;
};

}  // namespace quorbel::filelist
