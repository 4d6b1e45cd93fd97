// -adopt: orphan files of every area adopted (the long-named ones skipped,
// as a batch run asks for no short name), and the lists that gained entries
// written back.
#pragma once

#include "batch/batch_context.hpp"

namespace quorbel::batch {

void adoptAllAreas(BatchContext& context);

}  // namespace quorbel::batch
