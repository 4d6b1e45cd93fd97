#include "search/batch_modes.hpp"

namespace quorbel::search {

// The operations behind these options arrive one by one; until then an
// option is recognised and does nothing.
void adoptAllAreas(BatchContext&) {}
void importAllDescriptions(BatchContext&) {}

}  // namespace quorbel::search
