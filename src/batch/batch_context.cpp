/*
 * Holds the one save path that every batch mode shares.
 */
#include "batch/batch_context.hpp"

#include "filelist/files_bbs_writer.hpp"

namespace quorbel::batch {

void saveAreaList(BatchContext& context, filelist::FileList& list, MessageBoxes& messages) {
    // The result is dropped because a list that could not be written is reported through messages.
    static_cast<void>(filelist::saveFileList(list, context.areas, context.config, messages,
                                             filelist::handingLateLinesTo(context.lateLines)));
}

}  // namespace quorbel::batch
