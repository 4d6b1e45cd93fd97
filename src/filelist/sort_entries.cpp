#include "filelist/sort_entries.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "filelist/formatting.hpp"
#include "platform/path_text.hpp"

namespace quorbel::filelist {

namespace {

unsigned char foldByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// <0, 0, >0 as the folded final components compare.
int compareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = foldByte(a[i]);
        const unsigned char y = foldByte(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The leading decimal number of a text after blanks, as a counter reads it;
// no digits count as 0.
std::uint64_t leadingNumber(std::string_view text) {
    std::size_t i = skipBlanks(text);
    std::uint64_t value = 0;
    constexpr std::uint64_t kCeiling = UINT64_MAX / 10 - 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value =
            value > kCeiling ? UINT64_MAX : value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    return value;
}

std::uint64_t sizeKey(const FileEntry& entry) {
    return leadingNumber(entry.sizeText);
}

// Offline entries form one class below every date; then the year (written
// from the seventh character, 100 and up after 1999), then month and day.
std::uint64_t dateKey(const FileEntry& entry, bool americanDate) {
    const std::string_view date = entry.dateText;
    if (platform::equalsIgnoringCase(date, kOfflineDateText)) {
        return 0;
    }
    const std::uint64_t year = std::min<std::uint64_t>(
        date.size() > 6 ? leadingNumber(date.substr(6)) : 0, (std::uint64_t{1} << 40) - 1);
    char monthDay[5] = {};
    const int order[4] = {americanDate ? 0 : 3, americanDate ? 1 : 4, americanDate ? 3 : 0,
                          americanDate ? 4 : 1};
    for (int k = 0; k < 4; ++k) {
        const auto at = static_cast<std::size_t>(order[k]);
        monthDay[k] = at < date.size() ? date[at] : '\0';
    }
    std::uint64_t day = 0;
    for (int k = 0; k < 4 && monthDay[k] >= '0' && monthDay[k] <= '9'; ++k) {
        day = day * 10 + static_cast<std::uint64_t>(monthDay[k] - '0');
    }
    return (std::uint64_t{1} << 63) | (year << 14) | day;
}

// The first 16 folded bytes of a name, big-endian in two words, so that most
// comparisons of names are two integer comparisons.
struct NamePrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

NamePrefix namePrefix(std::string_view name) {
    NamePrefix prefix;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte = i < name.size() ? foldByte(name[i]) : 0;
        (i < 8 ? prefix.high : prefix.low) |= byte << (8 * (7 - i % 8));
    }
    return prefix;
}

struct NameKey {
    NamePrefix prefix;
    std::uint32_t slot = 0;
};

struct NumberKey {
    std::uint64_t value = 0;
    std::uint32_t slot = 0;
};

// Moves the records so that slot k receives the record of slot order[k].
void applyOrder(std::span<FileEntry* const> slots, const std::vector<std::uint32_t>& order) {
    std::vector<FileEntry> sorted;
    sorted.reserve(order.size());
    for (const std::uint32_t from : order) {
        sorted.push_back(std::move(*slots[from]));
    }
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        *slots[k] = std::move(sorted[k]);
    }
}

std::vector<std::uint32_t> nameOrder(std::span<FileEntry* const> slots, bool descending) {
    std::vector<NameKey> keys(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        keys[i] = {namePrefix(baseName(slots[i]->name)), static_cast<std::uint32_t>(i)};
    }
    // Ties on the key fall back to the slot order, in both directions.
    std::sort(keys.begin(), keys.end(), [&](const NameKey& a, const NameKey& b) {
        int order = 0;
        if (a.prefix.high != b.prefix.high) {
            order = a.prefix.high < b.prefix.high ? -1 : 1;
        } else if (a.prefix.low != b.prefix.low) {
            order = a.prefix.low < b.prefix.low ? -1 : 1;
        } else {
            order = compareNames(baseName(slots[a.slot]->name), baseName(slots[b.slot]->name));
        }
        if (order != 0) {
            return descending ? order > 0 : order < 0;
        }
        return a.slot < b.slot;
    });
    std::vector<std::uint32_t> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(),
                   [](const NameKey& k) { return k.slot; });
    return order;
}

template <typename KeyOf>
std::vector<std::uint32_t> numberOrder(std::span<FileEntry* const> slots, bool descending,
                                       KeyOf keyOf) {
    std::vector<NumberKey> keys(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        keys[i] = {keyOf(*slots[i]), static_cast<std::uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end(), [descending](const NumberKey& a, const NumberKey& b) {
        if (a.value != b.value) {
            return descending ? a.value > b.value : a.value < b.value;
        }
        return a.slot < b.slot;
    });
    std::vector<std::uint32_t> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(),
                   [](const NumberKey& k) { return k.slot; });
    return order;
}

}  // namespace

bool entryInOrder(const FileEntry& a, const FileEntry& b, int key, bool americanDate) {
    switch (key) {
        case kSortByName:
            return compareNames(baseName(a.name), baseName(b.name)) <= 0;
        case kSortBySize:
            return sizeKey(a) <= sizeKey(b);
        case kSortByDate:
            return dateKey(a, americanDate) <= dateKey(b, americanDate);
        case -kSortByName:
        case -kSortBySize:
        case -kSortByDate:
            return entryInOrder(b, a, -key, americanDate);
        default:
            return true;
    }
}

void sortEntries(std::span<FileEntry* const> slots, int key, bool americanDate,
                 const std::function<void()>& beforeMoving) {
    if (slots.size() < 2 || slots.size() > UINT32_MAX) {
        return;
    }
    const bool descending = key < 0;
    std::vector<std::uint32_t> order;
    switch (descending ? -key : key) {
        case kSortByName:
            order = nameOrder(slots, descending);
            break;
        case kSortBySize:
            order = numberOrder(slots, descending, sizeKey);
            break;
        case kSortByDate:
            order = numberOrder(slots, descending, [americanDate](const FileEntry& entry) {
                return dateKey(entry, americanDate);
            });
            break;
        default:
            return;
    }
    if (beforeMoving) {
        beforeMoving();
    }
    applyOrder(slots, order);
}

}  // namespace quorbel::filelist
