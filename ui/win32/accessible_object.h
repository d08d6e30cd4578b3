// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>

namespace eleves {

// What assistive technology (MSAA) is told of one window of ours: what this
// object does not say itself, the system's standard object for the window's
// client area says (its parent, place, navigation, hit test). A window answers
// WM_GETOBJECT for OBJID_CLIENT with answer(); it calls disconnect() when it
// goes, after which the object answers nothing more.
class AccessibleObject : public IAccessible {
public:
    explicit AccessibleObject(HWND window);
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    LRESULT answer(WPARAM wParam);
    void disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    virtual ~AccessibleObject();

    // For the window itself (CHILDID_SELF), and while it is there.
    bool isSelf(const VARIANT& child) const;
    HWND window() const { return window_; }
    // `text` as a new BSTR in `out`.
    static HRESULT give(const std::wstring& text, BSTR* out);
    // Whether a caller gave no place for one of the answers (E_POINTER then).
    template <typename... Places>
    static bool missing(Places*... places)
    {
        return ((places == nullptr) || ...);
    }

private:
    HWND window_;
    IAccessible* standard_ = nullptr;
    LONG references_ = 1;
};

// The object that a window of ours gives assistive technology: made when it is
// first asked for, let go when the window goes (WM_DESTROY) or with this.
class AccessibleAnswer {
public:
    AccessibleAnswer() = default;
    AccessibleAnswer(const AccessibleAnswer&) = delete;
    AccessibleAnswer& operator=(const AccessibleAnswer&) = delete;
    ~AccessibleAnswer() { letGo(); }

    // The answer to WM_GETOBJECT for the window's client area, from the object
    // that `make` gives; none for the window's other parts, which the system's
    // handling describes.
    template <typename Make>
    std::optional<LRESULT> answer(WPARAM wParam, LPARAM lParam, Make&& make)
    {
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return std::nullopt;
        if (!object_)
            object_ = make();
        return object_->answer(wParam);
    }
    void letGo();

private:
    AccessibleObject* object_ = nullptr;
};

}  // namespace eleves
