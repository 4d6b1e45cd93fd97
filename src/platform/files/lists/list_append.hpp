// Appending a moved file's line to another area's list while the BBS may
// append its own upload lines to it: the list is opened (and checked) before
// the file moves, and the line goes in afterwards with one checked append,
// never by rewriting the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/lists/live_list_save.hpp"

namespace quorbel::platform {

struct ListAppendResult {
    int error = 0;  // 0: the line is in the list
    // The list just before the line went in, and as the line left it (the
    // bytes this run knows of). `identity` describes `after`; it is not
    // present when the list could not be told apart from what others wrote.
    std::string before;
    std::string after;
    FileIdentity identity;
};

class ListAppender {
  public:
    // Opens the list at `path` (through a link: its target) for appending,
    // making it when it is not there. A read-only list, a directory, a FIFO
    // or a device is refused: error() tells why.
    explicit ListAppender(const std::string& path);
    ~ListAppender();
    ListAppender(const ListAppender&) = delete;
    ListAppender& operator=(const ListAppender&) = delete;

    int error() const { return error_; }

    // Puts `lines` (lines parted by '\n', no final line end) at the end of
    // the list with the list's own line end (CR LF when its first line ends
    // so or it has none; LF otherwise). A list whose last line lacks its end
    // gets one first; a list ending in a DOS end mark (Ctrl-Z) gets the
    // lines before the mark. A failed write takes back what it wrote.
    ListAppendResult append(std::string_view lines);

    // Takes back what `appended` (this appender's append) put in, when the
    // list still ends as that append left it; 0 then. EBUSY when something
    // was written after it (the line stays), or the error number.
    [[nodiscard]] int takeBack(const ListAppendResult& appended);

  private:
    ListAppendResult appendLocked(std::string_view lines);

    std::string path_;  // the list's own path, a link resolved
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
    bool appended_ = false;
};

// What was appended to a list read as `read` before `result`'s line went
// in, when the list is the file read and still begins as it was read then;
// nothing otherwise (the list was changed in another way).
std::optional<std::string> appendedSinceRead(const FileIdentity& read,
                                             const ListAppendResult& result);

}  // namespace quorbel::platform
