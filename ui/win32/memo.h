#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/dialog_placement.h"
#include "ui/text_view.h"

namespace eleves {

// A multi-line edit control whose text is bytes. It shows them in the encoding
// that gives every byte back, and gives back the bytes of what it holds, the
// user's edits included, with CR LF between lines, as the control stores them.
// Enter adds no line; Tab moves the focus instead of adding a tab.
class Memo {
public:
    Memo(HWND parent, ScreenRect place, HFONT font);
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

    HWND handle() const { return handle_; }
    // Replaces the whole text.
    void setBytes(std::string_view bytes);
    std::string bytes() const;
    TextEncoding encoding() const { return encoding_; }

private:
    static LRESULT CALLBACK keys(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

    HWND handle_ = nullptr;
    TextEncoding encoding_ = TextEncoding::Windows1252;
};

}  // namespace eleves
