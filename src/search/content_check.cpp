/*
 * For each duplicate, finds whether another file in its group of equal names holds the same bytes.
 * compareContents walks the list and collects consecutive entries with the same name key into a
 * group. It resolves each entry's host path and size, then hands the group to GroupCheck::run. run
 * marks files of a size no other member shares as different without reading them. It digests the
 * rest, caching each path's digest, and sorts them into classes of equal contents, confirming
 * digest matches byte by byte. It writes each entry's finding into the shared findings vector by
 * its list index.
 */
#include "search/content_check.hpp"

#include <map>
#include <optional>
#include <string>

#include "filelist/entry_texts.hpp"
#include "platform/files/file_contents.hpp"
#include "platform/files/host_path.hpp"
#include "search/duplicate_search.hpp"

namespace quorbel::search {

namespace {

struct Member {
    std::size_t index;
    std::string path;
    // Empty for an offline entry or when no regular file's size could be had; such a member is
    // kUnknown.
    std::optional<std::uint64_t> size;
};

class GroupCheck {
  public:
    explicit GroupCheck(std::vector<ContentMatch>& findings) : findings_(findings) {}

    void run(const std::vector<Member>& members) {
        std::map<std::uint64_t, int> sizes;
        for (const Member& member : members) {
            if (member.size) {
                ++sizes[*member.size];
            }
        }
        // Files of equal contents, each class with the path that stands for it.
        struct Class {
            platform::ContentDigest digest;
            std::string path;
            std::vector<std::size_t> indexes;
        };
        std::vector<Class> classes;
        for (const Member& member : members) {
            if (!member.size) {
                findings_[member.index] = ContentMatch::kUnknown;
                continue;
            }
            // With sizes 100, 100 and 200, the 200-byte file is kDifferent without being read.
            if (sizes[*member.size] < 2) {
                findings_[member.index] = ContentMatch::kDifferent;
                continue;
            }
            const std::optional<platform::ContentDigest> digest = digestOf(member.path);
            if (!digest) {
                findings_[member.index] = ContentMatch::kUnknown;
                continue;
            }
            Class* joined = nullptr;
            for (Class& candidate : classes) {
                if (candidate.digest == *digest &&
                    (candidate.path == member.path ||
                     platform::sameContents(candidate.path, member.path))) {
                    joined = &candidate;
                    break;
                }
            }
            if (joined == nullptr) {
                classes.push_back({*digest, member.path, {}});
                joined = &classes.back();
            }
            joined->indexes.push_back(member.index);
        }
        // A class of one is kDifferent even when its size was shared: two 100-byte files with
        // different digests are both kDifferent.
        for (const Class& found : classes) {
            for (const std::size_t index : found.indexes) {
                findings_[index] =
                    found.indexes.size() > 1 ? ContentMatch::kIdentical : ContentMatch::kDifferent;
            }
        }
    }

  private:
    // Each file is read once, however often it is listed.
    std::optional<platform::ContentDigest> digestOf(const std::string& path) {
        const auto known = digests_.find(path);
        if (known != digests_.end()) {
            return known->second;
        }
        // A failed digest is cached as well, so an unreadable file is not tried again.
        return digests_[path] = platform::digestFile(path);
    }

    // Refers to the caller's vector, which must outlive this object.
    std::vector<ContentMatch>& findings_;
    std::map<std::string, std::optional<platform::ContentDigest>> digests_;
};

}  // namespace

std::vector<ContentMatch> compareContents(const filelist::FileList& duplicates,
                                          const AppConfig& config) {
    std::vector<ContentMatch> findings(duplicates.entries.size(), ContentMatch::kUnknown);
    GroupCheck check(findings);
    std::vector<Member> group;
    std::string groupKey;
    // Called at each change of name key and once after the loop; for an empty list, run gets an
    // empty group and changes nothing.
    const auto finishGroup = [&] {
        check.run(group);
        group.clear();
    };
    for (std::size_t i = 0; i < duplicates.entries.size(); ++i) {
        const filelist::FileEntry& entry = duplicates.entries[i];
        std::string key = nameKey(entry, config.DupIgnoreExtension);
        // Grouping by adjacent keys depends on the list being ordered by name key; equal keys
        // apart in the list would form separate groups.
        if (i > 0 && key != groupKey) {
            finishGroup();
        }
        groupKey = std::move(key);
        // The name holds the file's whole path already (the area's
        // directory may itself be relative to here).
        std::string path =
            platform::hostPath(std::string(filelist::fileNameOf(entry.name)), config.DriveMap);
        std::optional<std::uint64_t> size;
        // An offline entry gets no size, so it becomes kUnknown without the disk being touched.
        if (entry.status != filelist::kOffline) {
            size = platform::regularFileSize(path);
        }
        group.push_back({i, std::move(path), size});
    }
    finishGroup();
    return findings;
}

}  // namespace quorbel::search
