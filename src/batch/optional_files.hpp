// The files beside quorbel.cfg a sysop may leave out: the exclusion list and
// the listings' header and footer.
#pragma once

#include <string>

#include "core/message_boxes.hpp"

namespace quorbel::batch {

// The file's bytes; nothing when it is missing. When it is there but cannot
// be read (a FIFO, a device, no permission), nothing either, and the sysop is
// told.
std::string optionalFile(const std::string& path, MessageBoxes& messages);

// The same with every CR LF made a line feed, for copying line by line.
std::string textFileContents(const std::string& path, MessageBoxes& messages);

}  // namespace quorbel::batch
