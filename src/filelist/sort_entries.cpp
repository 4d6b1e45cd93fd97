#include "filelist/sort_entries.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "filelist/entry_texts.hpp"
#include "platform/files/path_text.hpp"

namespace quorbel::filelist {

namespace {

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

// The whole year of a date's year text (from its seventh character): two
// digits are 1980 to 2079 (80 to 99 the last century, 00 to 79 this one);
// a longer number counts years since 1900, as older lists wrote it. No
// digits (a comment's dashes) count as year 0.
std::uint64_t wholeYear(std::string_view date) {
    const std::string_view text = date.size() > 6 ? date.substr(6) : std::string_view();
    const std::size_t start = skipBlanks(text);
    std::size_t digits = 0;
    while (start + digits < text.size() && text[start + digits] >= '0' &&
           text[start + digits] <= '9') {
        ++digits;
    }
    if (digits == 0) {
        return 0;
    }
    const std::uint64_t value = leadingNumber(text);
    if (digits <= 2) {
        return value < 80 ? 2000 + value : 1900 + value;
    }
    return std::min<std::uint64_t>(value, (std::uint64_t{1} << 40) - 1 - 1900) + 1900;
}

// Offline entries form one class below every date; then the whole year,
// then month and day.
std::uint64_t dateKey(const FileEntry& entry, bool americanDate) {
    const std::string_view date = entry.dateText;
    if (platform::equalsIgnoringCase(date, kOfflineDateText)) {
        return 0;
    }
    const std::uint64_t year = wholeYear(date);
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
// comparisons of names are integer comparisons.
struct NamePrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

NamePrefix namePrefix(std::string_view name) {
    NamePrefix prefix;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte =
            i < name.size() ? static_cast<unsigned char>(platform::foldCase(name[i])) : 0;
        (i < 8 ? prefix.high : prefix.low) |= byte << (8 * (7 - i % 8));
    }
    return prefix;
}

// A sort key and the slot it belongs to.
struct Keyed {
    std::uint64_t key = 0;
    std::uint32_t slot = 0;
};

// Stable LSD radix sort by key, eleven bits per pass; a pass in which every
// key has the same digit is skipped, so equal keys cost one counting pass.
// The time is linear and nothing recurses.
void radixSort(std::vector<Keyed>& keys) {
    constexpr int kBits = 11;
    constexpr int kPasses = (64 + kBits - 1) / kBits;
    constexpr std::size_t kDigits = std::size_t{1} << kBits;
    std::vector<Keyed> buffer(keys.size());
    std::vector<std::size_t> counts(kPasses * kDigits, 0);
    for (const Keyed& k : keys) {
        for (int pass = 0; pass < kPasses; ++pass) {
            ++counts[pass * kDigits + ((k.key >> (kBits * pass)) & (kDigits - 1))];
        }
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        const auto count = counts.begin() + pass * static_cast<std::ptrdiff_t>(kDigits);
        if (std::find(count, count + kDigits, keys.size()) != count + kDigits) {
            continue;
        }
        std::size_t position = 0;
        for (auto c = count; c != count + kDigits; ++c) {
            const std::size_t here = *c;
            *c = position;
            position += here;
        }
        for (const Keyed& k : keys) {
            buffer[count[static_cast<std::ptrdiff_t>((k.key >> (kBits * pass)) &
                                                     (kDigits - 1))]++] = k;
        }
        keys.swap(buffer);
    }
}

// Brings a record into the cache ahead of its move.
void prefetchRecord(const FileEntry* record) {
    const char* bytes = reinterpret_cast<const char*>(record);
    for (std::size_t offset = 0; offset < sizeof(FileEntry); offset += 64) {
        __builtin_prefetch(bytes + offset);
    }
}

// Moves the records so that slot k receives the record of slot order[k],
// following each cycle of the permutation with one record held aside; a
// placed slot is noted by pointing its order at itself. The records a few
// steps further along the cycle are fetched meanwhile.
void applyOrder(std::span<FileEntry* const> slots, std::vector<Keyed>& order) {
    constexpr int kLookAhead = 8;
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start].slot == start) {
            continue;
        }
        std::size_t ahead = start;
        for (int step = 0; step < kLookAhead && order[ahead].slot != start; ++step) {
            ahead = order[ahead].slot;
            prefetchRecord(slots[ahead]);
        }
        FileEntry held = std::move(*slots[start]);
        std::size_t to = start;
        for (;;) {
            const std::size_t from = order[to].slot;
            order[to].slot = static_cast<std::uint32_t>(to);
            if (from == start) {
                *slots[to] = std::move(held);
                break;
            }
            if (order[ahead].slot != start && order[ahead].slot != ahead) {
                ahead = order[ahead].slot;
                prefetchRecord(slots[ahead]);
            }
            *slots[to] = std::move(*slots[from]);
            to = from;
        }
    }
}

// Orders slots by the key of each entry, ties in slot order.
template <typename KeyOf>
std::vector<Keyed> numberOrder(std::span<FileEntry* const> slots, bool descending, KeyOf keyOf) {
    std::vector<Keyed> keys(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::uint64_t key = keyOf(*slots[i]);
        keys[i] = {descending ? ~key : key, static_cast<std::uint32_t>(i)};
    }
    radixSort(keys);
    return keys;
}

std::vector<Keyed> nameOrder(std::span<FileEntry* const> slots, bool descending) {
    std::vector<Keyed> keys = numberOrder(slots, descending, [](const FileEntry& entry) {
        return namePrefix(baseName(entry.name)).high;
    });
    // Names sharing their first eight bytes: ordered by the rest, stably.
    const auto rest = [&](const Keyed& a, const Keyed& b) {
        const std::string_view x = baseName(slots[a.slot]->name);
        const std::string_view y = baseName(slots[b.slot]->name);
        const int order =
            platform::compareIgnoringCase(x.substr(std::min<std::size_t>(8, x.size())),
                                          y.substr(std::min<std::size_t>(8, y.size())));
        return descending ? order > 0 : order < 0;
    };
    for (auto run = keys.begin(); run != keys.end();) {
        const auto end =
            std::find_if(run, keys.end(), [run](const Keyed& k) { return k.key != run->key; });
        if (end - run > 1) {
            std::stable_sort(run, end, rest);
        }
        run = end;
    }
    return keys;
}

}  // namespace

bool entryInOrder(const FileEntry& a, const FileEntry& b, int key, bool americanDate) {
    switch (key) {
        case kSortByName:
            return platform::compareIgnoringCase(baseName(a.name), baseName(b.name)) <= 0;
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
    std::vector<Keyed> order;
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
