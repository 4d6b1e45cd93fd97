// Keys for the comment lines of a merge's three sides: a comment has no
// name, so it is known by its text, else by the entry it follows.
#pragma once

#include "filelist/merge/merge_sides.hpp"

namespace quorbel::filelist::merging {

// Comments of the base are numbered in order. A comment of another side is
// the base comment of the same text (in order among equal texts), else the
// unmatched base comment that follows the same entry (a line edited in its
// place), else a new one.
class CommentKeys {
  public:
    // Numbers the comments of the base.
    explicit CommentKeys(Side& base);

    // Gives every comment of `side` its key. `edited`: a side paired
    // before, whose edits of base comments this side may have made too.
    void pair(Side& side, const Side* edited = nullptr);

    // A comment both sides added with the same text is one comment.
    void joinNew(const Side& pane, Side& disk) const;

  private:
    bool isNew(Key key) const { return base_.find(key) == nullptr; }

    Side& base_;
    Key next_ = 0;
};

}  // namespace quorbel::filelist::merging
