// Lines a BBS goes on writing to a files.bbs that a save has replaced: a
// BBS that keeps the list open while it writes an upload's lines writes on
// into the old file. They are carried over to the list until it closes the
// file, up to `ListWriterWait`; whatever could not be carried is reported.
#pragma once

#include <memory>
#include <string>

#include "core/message_boxes.hpp"
#include "platform/files/lists/replaced_list.hpp"

namespace quorbel::filelist {

// Who carries the lines while the program goes on: the interactive program
// and the batch runs hand them to threads of their own and wait for them at
// the end.
class LateLineCarrier {
  public:
    virtual ~LateLineCarrier() = default;
    virtual void carry(std::shared_ptr<platform::ReplacedList> replaced, std::string areaName) = 0;
};

// Carries in the calling thread for up to `boundMs`, then tells the sysop
// through `messages` what did not reach the list, and why.
void carryLateLines(platform::ReplacedList& replaced, const std::string& areaName, int boundMs,
                    MessageBoxes& messages);

}  // namespace quorbel::filelist
