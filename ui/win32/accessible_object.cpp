// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/accessible_object.h"

namespace eleves {

namespace {

// What a call on a window that is gone gives.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;

}  // namespace

// The count starts at 1: that reference belongs to whoever made the object, and disconnect() gives
// it back.
AccessibleObject::AccessibleObject(HWND window) : window_(window)
{
    // Without a standard object this one still lives and can be handed out; the questions that it
    // would forward then get kGone.
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard_))))
        standard_ = nullptr;
}

// Reached through Release() when the count falls to zero. After disconnect() the pointer is
// already null, so the standard object is not released twice.
AccessibleObject::~AccessibleObject()
{
    if (standard_)
        standard_->Release();
}

LRESULT AccessibleObject::answer(WPARAM wParam)
{
    // The maker's own reference is not given up here, so the same object can answer the next
    // WM_GETOBJECT.
    return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
}

// To be called once, by the holder of the first reference: a second call would give up a reference
// that belongs to a client.
void AccessibleObject::disconnect()
{
    window_ = nullptr;
    if (standard_) {
        standard_->Release();
        standard_ = nullptr;
    }
    // Last, since it may delete this object. A client that still holds a reference keeps it alive,
    // and its forwarded questions then get kGone.
    Release();
}

bool AccessibleObject::isSelf(const VARIANT& child) const
{
    // The type is checked before lVal, which means something only for VT_I4. Once disconnect() has
    // cleared the window this is false for every child.
    return window_ && child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The caller owns the string and frees it with SysFreeString. The length is passed along, so a NUL
// inside the text does not cut it short.
HRESULT AccessibleObject::give(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // Empty text still gives an allocated BSTR of length 0, so null here means that memory ran
    // out.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleObject::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    // All three interfaces get the same pointer, which keeps COM's rule that one object has one
    // IUnknown identity.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        // The pointer handed out carries its own reference, which the client gives back with
        // Release().
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG AccessibleObject::Release()
{
    // Kept in a local because references_ is gone once the object is deleted. With two references,
    // the first call returns 1 and the second deletes and returns 0.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    // Zero tells that there is no type information, in keeping with the E_NOTIMPL of the other
    // IDispatch methods: clients must call through IAccessible itself.
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Every other question goes to the standard object, while the window is there;
// one without a place for its answer is refused before it is asked.
#define ELEVES_ASK_STANDARD(call) return standard_ ? standard_->call : kGone

HRESULT AccessibleObject::get_accParent(IDispatch** parent)
{
    if (missing(parent))
        return E_POINTER;
    // The macro holds the return statement itself, so nothing placed after it would run.
    ELEVES_ASK_STANDARD(get_accParent(parent));
}

HRESULT AccessibleObject::get_accChildCount(long* count)
{
    if (missing(count))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accChildCount(count));
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (missing(dispatch))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accChild(child, dispatch));
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    if (missing(name))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accName(child, name));
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    if (missing(value))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accValue(child, value));
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    if (missing(description))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accDescription(child, description));
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    if (missing(role))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accRole(child, role));
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    if (missing(state))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accState(child, state));
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    if (missing(help))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accHelp(child, help));
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    // One missing place is enough to refuse: a given file with a null topic gets E_POINTER, and
    // neither is written.
    if (missing(file, topic))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accHelpTopic(file, child, topic));
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (missing(shortcut))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accKeyboardShortcut(child, shortcut));
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focused)
{
    if (missing(focused))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accFocus(focused));
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selected)
{
    if (missing(selected))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accSelection(selected));
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (missing(action))
        return E_POINTER;
    ELEVES_ASK_STANDARD(get_accDefaultAction(child, action));
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child)
{
    // There is no place for an answer to check here, so only the standard object's presence
    // decides between forwarding and kGone.
    ELEVES_ASK_STANDARD(accSelect(flags, child));
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (missing(left, top, width, height))
        return E_POINTER;
    ELEVES_ASK_STANDARD(accLocation(left, top, width, height, child));
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (missing(end))
        return E_POINTER;
    ELEVES_ASK_STANDARD(accNavigate(direction, start, end));
}

HRESULT AccessibleObject::accHitTest(long left, long top, VARIANT* child)
{
    if (missing(child))
        return E_POINTER;
    ELEVES_ASK_STANDARD(accHitTest(left, top, child));
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child)
{
    ELEVES_ASK_STANDARD(accDoDefaultAction(child));
}

HRESULT AccessibleObject::put_accName(VARIANT child, BSTR name)
{
    ELEVES_ASK_STANDARD(put_accName(child, name));
}

HRESULT AccessibleObject::put_accValue(VARIANT child, BSTR value)
{
    ELEVES_ASK_STANDARD(put_accValue(child, value));
}

#undef ELEVES_ASK_STANDARD

// May be called repeatedly: on WM_DESTROY and again from the destructor, where the second call
// finds null and does nothing.
void AccessibleAnswer::letGo()
{
    if (object_)
        object_->disconnect();
    // Cleared because disconnect() gave up the reference that kept the object alive for us, and it
    // may be deleted by now. A later answer() would make a new one.
    object_ = nullptr;
}

}  // namespace eleves
