/*
 * Subclasses a control so that its request for the client area's accessible object returns a
 * wrapper around the system's standard object, which takes names from a callback and passes every
 * other IAccessible and IDispatch call to the standard object. giveName keeps the callback on the
 * heap as the subclass's reference data; the subclass procedure makes a new wrapper for each
 * request and frees that callback on WM_NCDESTROY. Each wrapper holds its own copy of the callback
 * and one reference on its standard object, and deletes itself when its count reaches zero.
 */
#include "ui/win32/NamedAccessible.h"

#include <commctrl.h>

#include <memory>

namespace lindquay {

bool NamedAccessible::giveName(HWND control, Name name) {
    // Held by unique_ptr so the callback is freed when the subclass cannot be set.
    auto owned = std::make_unique<Name>(std::move(name));
    if (!SetWindowSubclass(control, &NamedAccessible::controlProcedure, 0,
                           reinterpret_cast<DWORD_PTR>(owned.get()))) {
        return false;
    }
    owned.release(); // freed by the subclass procedure when the control goes
    return true;
}

LRESULT CALLBACK NamedAccessible::controlProcedure(HWND control, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR name) {
    auto* naming = reinterpret_cast<Name*>(name);
    // OBJID_CLIENT is negative (-4), and lParam is wider than LONG on 64-bit builds, so only its
    // low 32 bits are compared.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        // When no standard object can be made the message goes on to the control's own handling.
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard)))) {
            // The wrapper starts with one reference and a copy of the callback, so it stays usable
            // after the control has gone.
            auto* named = new NamedAccessible(standard, *naming);
            // LresultFromObject takes its own reference for the caller, which is why the creating
            // one is dropped next.
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
            named->Release(); // the result holds its own reference
            return result;
        }
    }
    // WM_NCDESTROY is the last message the control gets, so the subclass is removed and the
    // callback freed here; the message still goes on to the control's own procedure below.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, &NamedAccessible::controlProcedure, 0);
        delete naming;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

NamedAccessible::NamedAccessible(IAccessible* standard, Name name)
    : m_standard(standard), m_name(std::move(name)) {}

NamedAccessible::~NamedAccessible() {
    // Gives back the reference CreateStdAccessibleObject handed over.
    m_standard->Release();
}

HRESULT STDMETHODCALLTYPE NamedAccessible::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // IAccessible derives from IDispatch, which derives from IUnknown, so this object answers all
    // three through its one base.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    // Anything else the standard object offers (enumerating its children, for one) is its own.
    return m_standard->QueryInterface(id, object);
}

ULONG STDMETHODCALLTYPE NamedAccessible::AddRef() {
    // The count is changed atomically, so AddRef and Release may come from different threads.
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE NamedAccessible::Release() {
    const LONG left = InterlockedDecrement(&m_references);
    // The object frees itself, and with it its standard object, when the last reference goes.
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accName(VARIANT child, BSTR* name) {
    // Only integer child ids go to the callback, CHILDID_SELF (0) for the control itself; any
    // other variant, or a callback that answers none, leaves the name to the standard object.
    const std::optional<std::wstring> text =
        child.vt == VT_I4 ? m_name(child.lVal) : std::optional<std::wstring>();
    if (!text) {
        return m_standard->get_accName(child, name);
    }
    // The pointer is checked only once the callback has a name; otherwise the standard object
    // handles a null pointer as it does.
    if (name == nullptr) {
        return E_POINTER;
    }
    *name = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    // A name the allocation could not copy answers E_OUTOFMEMORY.
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Everything but the name is the standard object's.

HRESULT STDMETHODCALLTYPE NamedAccessible::GetTypeInfoCount(UINT* count) {
    return m_standard->GetTypeInfoCount(count);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
    return m_standard->GetTypeInfo(index, locale, info);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count,
                                                         LCID locale, DISPID* ids) {
    return m_standard->GetIDsOfNames(id, names, count, locale, ids);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                                  DISPPARAMS* parameters, VARIANT* result,
                                                  EXCEPINFO* exception, UINT* argumentError) {
    return m_standard->Invoke(member, id, locale, flags, parameters, result, exception,
                              argumentError);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accParent(IDispatch** parent) {
    return m_standard->get_accParent(parent);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accChildCount(long* count) {
    return m_standard->get_accChildCount(count);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accChild(VARIANT child, IDispatch** dispatch) {
    return m_standard->get_accChild(child, dispatch);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accValue(VARIANT child, BSTR* value) {
    return m_standard->get_accValue(child, value);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accDescription(VARIANT child, BSTR* description) {
    return m_standard->get_accDescription(child, description);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accRole(VARIANT child, VARIANT* role) {
    return m_standard->get_accRole(child, role);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accState(VARIANT child, VARIANT* state) {
    return m_standard->get_accState(child, state);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accHelp(VARIANT child, BSTR* help) {
    return m_standard->get_accHelp(child, help);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accHelpTopic(BSTR* file, VARIANT child,
                                                            long* topic) {
    return m_standard->get_accHelpTopic(file, child, topic);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return m_standard->get_accKeyboardShortcut(child, shortcut);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accFocus(VARIANT* child) {
    return m_standard->get_accFocus(child);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accSelection(VARIANT* children) {
    return m_standard->get_accSelection(children);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    return m_standard->get_accDefaultAction(child, action);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::accSelect(long flags, VARIANT child) {
    return m_standard->accSelect(flags, child);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::accLocation(long* left, long* top, long* width,
                                                       long* height, VARIANT child) {
    return m_standard->accLocation(left, top, width, height, child);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::accNavigate(long direction, VARIANT start,
                                                       VARIANT* end) {
    return m_standard->accNavigate(direction, start, end);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::accHitTest(long left, long top, VARIANT* child) {
    return m_standard->accHitTest(left, top, child);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::accDoDefaultAction(VARIANT child) {
    return m_standard->accDoDefaultAction(child);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::put_accName(VARIANT child, BSTR name) {
    // A name set here reaches only the standard object, so get_accName keeps answering the
    // callback's name whenever it gives one.
    return m_standard->put_accName(child, name);
}

HRESULT STDMETHODCALLTYPE NamedAccessible::put_accValue(VARIANT child, BSTR value) {
    return m_standard->put_accValue(child, value);
}

} // namespace lindquay
