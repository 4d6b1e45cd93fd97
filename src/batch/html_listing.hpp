// -html: the listing of every file of every area as a web page (HtmlFile,
// quorbel.html by default): the areas quorbel.all lists, with their entries,
// dates, sizes and offline marks, an index of the areas and a search as one
// types. One self-contained file, for any static web server or for opening
// from disk; a board whose lists together pass HtmlPageLimit gets a page per
// area instead, beside an index page whose search covers them all. Every
// text of a list is escaped, and the pages' security policy lets nothing run
// but their own script.
#pragma once

#include "batch/batch_context.hpp"

namespace quorbel::batch {

void writeHtmlListing(BatchContext& context);  // -html

}  // namespace quorbel::batch
