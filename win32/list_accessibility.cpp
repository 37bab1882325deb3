/*
 * Gives a list view names that screen readers can ask for, through the MSAA annotation services.
 * The constructor sets the list's own name as a fixed text and registers one server object for the
 * rows. A question about a row then goes from the services to GetPropValue, on to NameOfChild and
 * to the caller's rowName_, so the name is made at the time of asking. The destructor takes the
 * annotation back before it gives up its references.
 */
#include "win32/list_accessibility.h"

#include <initguid.h>
// The GUIDs below are defined here, once.
#include <oleacc.h>

#include <utility>

#include "win32/wide_text.h"

namespace quenmarch::win32 {

// Answers the system's question for a row's name; counted as COM wants, held
// by the services and by its ListAccessibility. COM's interfaces have no
// virtual destructor: only Release deletes the object, as its own type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ListAccessibility::RowNameServer final : public IAccPropServer {
 public:
  explicit RowNameServer(const ListAccessibility& owner) : owner_(owner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServer)) {
      *object = static_cast<IAccPropServer*>(this);
      // The caller gets a reference of its own and must release it.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* identity, DWORD length, MSAAPROPID property,
                                         VARIANT* value, BOOL* hasProperty) override {
    *hasProperty = FALSE;
    value->vt = VT_EMPTY;
    // S_OK with *hasProperty still FALSE means that there is no annotation here, and the list
    // view's own answer stands.
    if (!IsEqualGUID(property, PROPID_ACC_NAME) || owner_.services_ == nullptr) return S_OK;
    HWND window = nullptr;
    DWORD object = 0;
    DWORD child = 0;
    // The identity string packs window, object and child id. The list itself, CHILDID_SELF,
    // already has its fixed name.
    if (FAILED(owner_.services_->DecomposeHwndIdentityString(identity, length, &window, &object,
                                                             &child)) ||
        window != owner_.list_ || child == CHILDID_SELF) {
      return S_OK;
    }
    const std::wstring name = owner_.NameOfChild(static_cast<long>(child));
    if (name.empty()) return S_OK;
    value->vt = VT_BSTR;
    // The string passes to the caller, who frees it.
    value->bstrVal = SysAllocString(name.c_str());
    *hasProperty = value->bstrVal != nullptr ? TRUE : FALSE;
    return S_OK;
  }

 private:
  const ListAccessibility& owner_;
  // Starts with the reference that the creator holds in server_ and the destructor releases.
  ULONG references_ = 1;
};
#pragma GCC diagnostic pop

ListAccessibility::ListAccessibility(HWND list, const std::string& listName, RowName rowName)
    : list_(list), rowName_(std::move(rowName)) {
  const std::wstring name = Widen(listName);
  SetWindowTextW(list_, name.c_str());
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services_)))) {
    services_ = nullptr;
    return;
  }
  services_->SetHwndPropStr(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                            name.c_str());
  // For the list's every row, asked when wanted: the rows change all the time.
  server_ = new RowNameServer(*this);
  MSAAPROPID properties[] = {PROPID_ACC_NAME};
  services_->SetHwndPropServer(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 1,
                               server_, ANNO_CONTAINER);
}

ListAccessibility::~ListAccessibility() {
  if (services_ != nullptr) {
    MSAAPROPID properties[] = {PROPID_ACC_NAME};
    // Cleared first, so that the services stop asking a server whose owner_ is about to go.
    services_->ClearHwndProps(list_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 1);
    services_->Release();
  }
  if (server_ != nullptr) server_->Release();
}

std::wstring ListAccessibility::NameOfChild(long child) const {
  // Child ids count from 1: child 3 is position 2, and 0 is the list itself.
  if (child <= 0) return {};
  return Widen(rowName_(static_cast<std::size_t>(child - 1)));
}

}  // namespace quenmarch::win32
