/*
 * Edits one description in a modal box of wrapped rows kEditorWidth cells wide. Editor keeps the
 * text with a list of Spots, one per place the cursor may stand. Every edit is tried on a copy,
 * laid out into new spots, and kept only if it fits the byte limit and kEditorCapacity cells. Text
 * is handled one byte per cell unless the terminal shows UTF-8 and the text needs cells of its
 * own; then cursor stops fall on grapheme starts. Before each key, showState repaints the byte-256
 * marker, the title with the cursor's column and row, and the cursor.
 */
#include "ui/dialogs/description_editor.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <span>
#include <vector>

#include "core/text/charset_text.hpp"
#include "core/text/shown_text.hpp"
#include "platform/terminal/cp437.hpp"
#include "platform/terminal/pc_keys.hpp"

#include "ui/dialogs/help_screens.hpp"
#include "ui/key_input.hpp"
#include "ui/key_names.hpp"
#include "ui/modal_box.hpp"
#include "ui/palette.hpp"

namespace quorbel::ui {

namespace {

constexpr std::size_t kMarkerPosition = 256;

// Where each character of the text (as the reader sees it) begins: its
// first byte and its cell, counting cells row by row in the window (a wide
// character that does not fit at a row's end begins the next row). The
// last spot is the end of the text.
struct Spot {
    std::size_t byte = 0;
    int cell = 0;
};

// Grapheme starts of a UTF-8 text (utf8proc's rules): the letters with their
// accents, wide characters, emoji with their modifiers stay whole.
std::vector<std::size_t> graphemeStarts(std::string_view line) {
    std::vector<std::size_t> starts;
    utf8proc_int32_t state = 0;
    // -1 means no code point came before, so the first code point always starts a grapheme.
    utf8proc_int32_t previous = -1;
    for (std::size_t at = 0; at < line.size();) {
        const text::Utf8Char ch = text::utf8CharAt(line, at);
        const auto code = static_cast<utf8proc_int32_t>(ch.codePoint);
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, code, &state)) {
            starts.push_back(at);
        }
        previous = code;
        at += static_cast<std::size_t>(ch.length);
    }
    return starts;
}

std::vector<Spot> spotsOf(std::string_view line, bool cells) {
    std::vector<Spot> spots;
    // Byte mode has one spot per byte plus one for the end, each at its own index, so a 3-byte
    // text has spots at cells 0 to 3.
    if (!cells) {
        spots.reserve(line.size() + 1);
        for (std::size_t at = 0; at <= line.size(); ++at) {
            spots.push_back({at, static_cast<int>(at)});
        }
        return spots;
    }
    const std::vector<std::size_t> starts = graphemeStarts(line);
    std::size_t next = 0;
    int cell = 0;
    for (const text::ShownChar& ch : text::shownChars(line, true)) {
        // A wide character that would start in a row's last cell moves to the next row and leaves
        // that cell empty. The cell is still counted so that later positions agree with drawText.
        if (ch.cells == 2 && cell % kEditorWidth == kEditorWidth - 1) {
            ++cell;
        }
        while (next < starts.size() && starts[next] < ch.begin) {
            ++next;
        }
        // Only shown characters that begin a grapheme get a spot. An accent combined with its
        // letter adds its cells but no stop, so the cursor and Backspace treat the pair as one.
        if (next < starts.size() && starts[next] == ch.begin) {
            spots.push_back({ch.begin, cell});
        }
        cell += ch.cells;
    }
    spots.push_back({line.size(), cell});
    return spots;
}

class Editor {
  public:
    Editor(WindowLayer& layer, TextWindow box, std::string text, std::size_t limit,
           std::string_view name, const EditorLook& look)
        : layer_(layer),
          box_(box),
          text_(std::move(text)),
          limit_(limit),
          name_(name),
          look_(look),
          unicode_(layer.unicode()) {
        layOut();
        // The cursor starts at the end of the text.
        at_ = spots_.size() - 1;
    }

    const std::string& text() const { return text_; }

    // Runs until F10 (true) or Esc (false).
    bool run() {
        drawText();
        for (;;) {
            showState();
            const Key key = readWholeKey(layer_);
            if (key.isExtended(keys::kF10)) {
                return true;
            }
            if (key.is(keys::kEsc)) {
                return false;
            }
            act(key);
        }
    }

  private:
    std::size_t last() const { return spots_.size() - 1; }
    int cursorCell() const { return spots_[at_].cell; }

    // The last spot at or before `cell`.
    std::size_t spotAtCell(int cell) const {
        std::size_t found = 0;
        while (found + 1 < spots_.size() && spots_[found + 1].cell <= cell) {
            ++found;
        }
        return found;
    }

    void act(const Key& key) {
        if (key.is(keys::kEnter)) {
            // Enter types a blank, since a description is a single line.
            insert(' ');
        } else if (!key.extended && key.code >= 32 && key.code <= 126) {
            insert(static_cast<char32_t>(key.code));
        } else if (unicode_ && !key.extended && key.code >= 128 && key.code <= 255) {
            insert(platform::cp437CodePoint(static_cast<std::uint8_t>(key.code)));
        } else if (unicode_ && key.isExtended(platform::kScanTyped)) {
            insert(key.codePoint);
        } else if (key.is(keys::kBackspace)) {
            if (at_ > 0) {
                erase(at_ - 1);
            }
        } else if (key.isExtended(keys::kDel)) {
            if (at_ < last()) {
                erase(at_);
            }
        } else if (key.isExtended(keys::kLeft)) {
            at_ -= at_ > 0 ? 1 : 0;
        } else if (key.isExtended(keys::kRight)) {
            at_ += at_ < last() ? 1 : 0;
        } else if (key.isExtended(keys::kUp)) {
            if (cursorCell() >= kEditorWidth) {
                // Up and Down move one row of cells to the last spot at or before that cell, so
                // landing inside a wide character or a skipped cell puts the cursor at the start
                // of that character.
                at_ = spotAtCell(cursorCell() - kEditorWidth);
            }
        } else if (key.isExtended(keys::kDown)) {
            // Down is taken only when the end of the text reaches at least the target cell on the
            // row below.
            if (cursorCell() + kEditorWidth <= spots_[last()].cell) {
                at_ = spotAtCell(cursorCell() + kEditorWidth);
            }
        } else if (key.isExtended(keys::kHome)) {
            at_ = 0;
        } else if (key.isExtended(keys::kEnd)) {
            at_ = last();
        } else if (key.isExtended(keys::kF1)) {
            showHelp(layer_, kEditorHelp);
        }
    }

    // The text's encoding: its own, or for plain ASCII what typing makes.
    text::Encoding encoding() const {
        // Plain ASCII text has no encoding of its own, so the look's charset decides how a typed
        // non-ASCII character is stored.
        return text::hasHighBytes(text_) ? text::lineEncoding(text_) : look_.charset;
    }

    // Only while there is room: the text stays within its bytes and the
    // cursor never leaves the window.
    void insert(char32_t codePoint) {
        std::string changed = text_;
        std::size_t byte = spots_[at_].byte;
        std::string typed;
        // ASCII is the same byte in every encoding used here.
        if (codePoint < 0x80) {
            typed = std::string(1, static_cast<char>(codePoint));
        } else if (encoding() == text::Encoding::kUtf8) {
            platform::appendUtf8(typed, codePoint);
        } else if (const int cp437 = platform::cp437FromCodePoint(codePoint); cp437 >= 0) {
            typed = std::string(1, static_cast<char>(cp437));
        } else {
            // The code page lacks it: the line becomes UTF-8.
            const std::string before = text::cp437ToUtf8(std::string_view(text_).substr(0, byte));
            // Both halves are converted and the insert point moves to the converted prefix's
            // length, because each CP437 high byte becomes two or three bytes in UTF-8.
            changed = before + text::cp437ToUtf8(std::string_view(text_).substr(byte));
            byte = before.size();
            platform::appendUtf8(typed, codePoint);
        }
        changed.insert(byte, typed);
        // A refused keystroke leaves the text, spots and cursor as they were, with no redraw.
        if (changed.size() > limit_) {
            return;
        }
        const std::vector<Spot> spots = spotsOf(changed, cellsFor(changed));
        if (spots.back().cell > static_cast<int>(kEditorCapacity)) {
            return;
        }
        text_ = std::move(changed);
        spots_ = spots;
        // The cursor goes to the first spot at or after the typed bytes. If the new character
        // joined the grapheme before it, that is the next grapheme start.
        at_ = spotAfter(byte + typed.size());
        drawText();
    }

    void erase(std::size_t spot) {
        const std::size_t from = spots_[spot].byte;
        // Removes everything between this spot and the next, so a multi-byte character or a letter
        // with its accent goes with one key. Both callers pass a spot below last(), so spot + 1
        // exists.
        text_.erase(from, spots_[spot + 1].byte - from);
        layOut();
        at_ = spotAfter(from);
        drawText();
    }

    // The spot at `byte`, or the first after it (the cursor never stands
    // inside a character).
    std::size_t spotAfter(std::size_t byte) const {
        std::size_t spot = 0;
        while (spot < last() && spots_[spot].byte < byte) {
            ++spot;
        }
        return spot;
    }

    // Characters take cells of their own where the terminal shows UTF-8
    // and the text is UTF-8; else a byte is a cell, as always.
    bool cellsFor(std::string_view text) const {
        // A UTF-8 text that still shows one byte per cell, such as plain ASCII, stays in byte
        // mode.
        return unicode_ && !text::showsBytePerCell(text, true);
    }

    void layOut() { spots_ = spotsOf(text_, cellsFor(text_)); }

    void drawText() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        layer_.clearWindow(box_);
        if (!cellsFor(text_)) {
            // Byte mode writes the text in slices of kEditorWidth bytes, one slice per row.
            for (std::size_t row = 0; row * kEditorWidth < text_.size(); ++row) {
                layer_.putTextAt(box_, 0, static_cast<int>(row),
                                 std::string_view(text_).substr(row * kEditorWidth, kEditorWidth));
            }
            return;
        }
        const text::ShownChars chars = text::shownChars(text_, true);
        int cell = 0;
        for (const text::ShownChar& ch : chars) {
            // Uses the same wrapping rule as spotsOf, so drawn cells and cursor cells agree.
            if (ch.cells == 2 && cell % kEditorWidth == kEditorWidth - 1) {
                ++cell;
            }
            layer_.putShownAt(box_, cell % kEditorWidth, cell / kEditorWidth,
                              std::span<const text::ShownChar>(&ch, 1));
            cell += ch.cells;
        }
    }

    // The cell of the character that holds the 256th byte's successor: the
    // first that a description of 256 bytes no longer holds whole.
    int markerCell() const {
        if (text_.size() <= kMarkerPosition) {
            // Up to 256 bytes, the marker lies past the end, one cell per missing byte: a 250-byte
            // text ending at cell 250 puts it at cell 256.
            return spots_[last()].cell + static_cast<int>(kMarkerPosition - text_.size());
        }
        std::size_t spot = 0;
        // Otherwise the loop stops at the spot whose character covers byte index 256. For a 3-byte
        // character starting at byte 255, the next spot is at 258, so the marker falls on that
        // character.
        while (spot < last() && spots_[spot + 1].byte <= kMarkerPosition) {
            ++spot;
        }
        return spots_[spot].cell;
    }

    void showState() {
        ScreenLockGuard oneFrame(layer_.screenLock());
        // The marker is painted again before every key because each drawText clears the window.
        if (look_.mark256) {
            const int marker = markerCell();
            layer_.paintCells(box_, marker % kEditorWidth, marker / kEditorWidth,
                              palette::kEditorMarker, 1);
        }
        const int column = cursorCell() % kEditorWidth;
        const int row = cursorCell() / kEditorWidth;
        layer_.setWindowBorder(box_, kDoubleBorder, palette::kEditorText,
                               editorTitle(name_, column, row), true, palette::kEditorText);
        layer_.moveCursor(box_, column, row);
    }

    WindowLayer& layer_;
    TextWindow box_;
    std::string text_;
    std::size_t limit_;
    std::string_view name_;
    EditorLook look_;
    bool unicode_;
    std::vector<Spot> spots_;
    std::size_t at_ = 0;  // the cursor's spot
};

}  // namespace

std::string editorTitle(std::string_view name, int column, int row) {
    std::string title(name);
    title += ":<esc> abort <F10> accept(";
    // The column is padded to two places so the title keeps its width: name NAME at column 5, row
    // 1 gives "NAME:<esc> abort <F10> accept( 5,1)".
    if (column < 10) {
        title += ' ';
    }
    title += std::to_string(column) + "," + std::to_string(row) + ")";
    return title;
}

bool editInPlace(WindowLayer& layer, std::string& text, int rowLimit, std::string_view name,
                 const EditorLook& look) {
    const WindowSize screen = layer.queryScreenSize();
    const palette::Attr borderAttr = palette::brightAttr(look.descriptionColour);
    ModalBox box(layer, {.left = screen.width / 2 - 35,
                         .top = screen.height / 2 - 6,
                         .right = screen.width / 2 + 34,
                         .bottom = screen.height / 2 + 6,
                         .borderStyle = kDoubleBorder,
                         .borderAttr = borderAttr,
                         .textAttr = palette::kEditorText,
                         .title = {},
                         .titleAttr = palette::kEditorText});
    {
        ScreenLockGuard oneFrame(layer.screenLock());
        layer.setWrap(box, false);
        layer.setCursorWindow(box);
        layer.setCursorVisible(box, true);
    }
    // The byte limit is rowLimit window rows of bytes less one, and is capped at kEditorCapacity
    // below.
    const std::size_t byRows =
        rowLimit > 0 ? static_cast<std::size_t>(rowLimit) * kEditorWidth - 1 : 0;
    // A longer text is cut near kEditorCapacity bytes at a character boundary before editing, so
    // no character is split.
    Editor editor(layer, box, text.substr(0, text::characterBoundary(text, kEditorCapacity)),
                  std::min(byRows, kEditorCapacity), name, look);
    // After Esc the caller's text is left untouched.
    if (!editor.run()) {
        return false;
    }
    text = editor.text();
    return true;
}

}  // namespace quorbel::ui
