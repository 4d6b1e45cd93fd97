// -sort: every area's file entries sorted by name through the lines that are
// not comments, and each list written back; an area without a list gets an
// empty one where its list belongs.
#pragma once

#include "batch/batch_context.hpp"

namespace quorbel::batch {

void sortAllAreas(BatchContext& context);

}  // namespace quorbel::batch
