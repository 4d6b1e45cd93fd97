// -file_id: every archive of every area gets the description it carries in
// FILE_ID.DIZ or DESC.SDI, and the lists that changed are written back.
#pragma once

#include "batch/batch_context.hpp"

namespace quorbel::batch {

void importAllDescriptions(BatchContext& context);

}  // namespace quorbel::batch
