// A stand-in for the DirectX shader compiler library in the tests, which
// have no compiler to run. It answers through the compiler's interfaces
// with texts that tell what it was asked:
//   compile: "compiled <entry> <profile> [<arguments>] <source>", or a
//            failed result when the source holds "#error syntax" (with the
//            message "stub(1,1): error: syntax") or "#error hidden" (whose
//            error buffer cannot be read);
//   link:    "linked <entry> <profile> [<arguments>] <name>=<library>;..."
//            in the order of the names, or a failed result naming a library
//            that was never registered.
// Empty blobs are refused with "invalid argument", both when pinned and
// when registered.
#include "gpu/d3d12/d3d12_shader_compiler_interfaces.hpp"

#include <atomic>
#include <map>
#include <string>

namespace {

using namespace gpu;

// A null pointer becomes "(none)", so an argument that was not given still shows in the answer.
std::string narrow(LPCWSTR text) {
    if (text == nullptr) {
        return "(none)";
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // At least one character is allocated, so that pop_back() below has something to remove even
    // when the conversion fails.
    std::string result(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back();
    return result;
}

// Two arguments "-a" and "-b" give "[-a -b]". A count of 0 gives "[]" without touching the
// pointer, which may then be null.
std::string listed(const LPCWSTR* arguments, UINT32 count) {
    std::string text = "[";
    for (UINT32 i = 0; i < count; i++) {
        text += (i != 0 ? " " : "") + narrow(arguments[i]);
    }
    return text + "]";
}

// Reads by size, not up to a terminator, so the blob needs none and embedded zeros are kept.
std::string textOf(IDxcBlob* blob) {
    return std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
}

// Reference counting and interface lookup shared by the COM objects here; a subclass says through
// answers() which identifiers it accepts besides IUnknown.
template <typename Interface>
class Object : public Interface {
public:
    // Virtual because Release() deletes through this class and the subclass's destructor has to
    // run.
    virtual ~Object() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
        // Each class here derives from a single chain of interfaces, so the same pointer serves
        // every identifier accepted. The added reference belongs to the caller, who must release
        // it.
        if (interfaceId == __uuidof(IUnknown) || answers(interfaceId)) {
            this->AddRef();
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because the members are gone once the object has deleted itself.
        const ULONG left = --references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

protected:
    virtual bool answers(REFIID interfaceId) const = 0;

private:
    // Starts at 1: whoever calls new holds the first reference, and either passes it on through an
    // out parameter or gives it up as handOut() does.
    std::atomic<ULONG> references{1};
};

// Holds bytes that are either owned or borrowed. In both cases data and size describe them, so the
// accessors need not tell the two apart.
class Blob : public Object<IDxcBlobEncoding> {
public:
    // A blob that owns its bytes.
    explicit Blob(std::string text) : owned(std::move(text)), data(owned.data()), size(owned.size()) {}
    // A blob over the caller's bytes.
    Blob(const void* data, size_t size, UINT32 codePage) : data(data), size(size), codePage(codePage) {}

    LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return const_cast<void*>(data); }
    SIZE_T STDMETHODCALLTYPE GetBufferSize() override { return size; }
    HRESULT STDMETHODCALLTYPE GetEncoding(BOOL* known, UINT32* page) override {
        *known = TRUE;
        *page = codePage;
        return S_OK;
    }

protected:
    bool answers(REFIID interfaceId) const override {
        return interfaceId == __uuidof(IDxcBlob) || interfaceId == __uuidof(IDxcBlobEncoding);
    }

private:
    // Must stay declared before data and size, whose initialisers read it: members are initialised
    // in declaration order.
    std::string owned;
    const void* data;
    size_t size;
    UINT32 codePage = CP_UTF8;
};

// The outcome of a compile or link. One text serves as the product on success and as the error
// message on failure; status decides which.
class Result : public Object<IDxcOperationResult> {
public:
    static Result* succeeded(std::string text) { return new Result(S_OK, std::move(text), false); }
    static Result* failed(std::string errors, bool errorsReadable = true) {
        return new Result(E_FAIL, std::move(errors), errorsReadable);
    }

    HRESULT STDMETHODCALLTYPE GetStatus(HRESULT* result) override {
        *result = status;
        return S_OK;
    }
    // Returns S_OK with a null blob for a failed operation, so callers have to look at GetStatus()
    // first. A blob gets its own copy of the text and can outlive the result.
    HRESULT STDMETHODCALLTYPE GetResult(IDxcBlob** result) override {
        *result = SUCCEEDED(status) ? new Blob(text) : nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetErrorBuffer(IDxcBlobEncoding** errors) override {
        // Successful results are made with readable false, so they refuse their error buffer too.
        if (!readable) {
            *errors = nullptr;
            return E_FAIL;
        }
        *errors = new Blob(FAILED(status) ? text : std::string());
        return S_OK;
    }

protected:
    bool answers(REFIID interfaceId) const override { return interfaceId == __uuidof(IDxcOperationResult); }

private:
    Result(HRESULT status, std::string text, bool readable)
        : status(status), text(std::move(text)), readable(readable) {}

    HRESULT status;
    std::string text;
    bool readable;
};

class Utils : public Object<IDxcUtils> {
public:
    // Copies the part asked for: offset 2 and length 3 of "abcdef" give "cde". A length reaching
    // past the end is cut short.
    HRESULT STDMETHODCALLTYPE CreateBlobFromBlob(IDxcBlob* blob, UINT32 offset, UINT32 length,
                                                 IDxcBlob** result) override {
        *result = new Blob(textOf(blob).substr(offset, length));
        return S_OK;
    }
    // Borrows the caller's bytes without copying, so they must outlive the blob.
    HRESULT STDMETHODCALLTYPE CreateBlobFromPinned(LPCVOID data, UINT32 size, UINT32 codePage,
                                                   IDxcBlobEncoding** blob) override {
        if (size == 0) {
            *blob = nullptr;
            return E_INVALIDARG;
        }
        *blob = new Blob(data, size, codePage);
        return S_OK;
    }

protected:
    bool answers(REFIID interfaceId) const override { return interfaceId == __uuidof(IDxcUtils); }
};

class Compiler : public Object<IDxcCompiler> {
public:
    // The call itself succeeds whatever the source holds; a rejected source shows only in the
    // status of the result. "#error syntax" is looked for first, so it wins when both markers are
    // present.
    HRESULT STDMETHODCALLTYPE Compile(IDxcBlob* source, LPCWSTR, LPCWSTR entryPoint, LPCWSTR targetProfile,
                                      LPCWSTR* arguments, UINT32 argumentCount, const DxcDefine*, UINT32,
                                      IDxcIncludeHandler*, IDxcOperationResult** result) override {
        const std::string text = textOf(source);
        if (text.find("#error syntax") != std::string::npos) {
            *result = Result::failed("stub(1,1): error: syntax");
        } else if (text.find("#error hidden") != std::string::npos) {
            *result = Result::failed("", false);
        } else {
            *result = Result::succeeded("compiled " + narrow(entryPoint) + " " + narrow(targetProfile) + " " +
                                        listed(arguments, argumentCount) + " " + text);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Preprocess(IDxcBlob*, LPCWSTR, LPCWSTR*, UINT32, const DxcDefine*, UINT32,
                                         IDxcIncludeHandler*, IDxcOperationResult** result) override {
        *result = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Disassemble(IDxcBlob*, IDxcBlobEncoding** text) override {
        *text = nullptr;
        return E_NOTIMPL;
    }

protected:
    bool answers(REFIID interfaceId) const override { return interfaceId == __uuidof(IDxcCompiler); }
};

// Libraries are kept per linker for as long as it lives, so a registration on one is not seen by
// another.
class Linker : public Object<IDxcLinker> {
public:
    HRESULT STDMETHODCALLTYPE RegisterLibrary(LPCWSTR libraryName, IDxcBlob* library) override {
        if (library == nullptr || library->GetBufferSize() == 0) {
            return E_INVALIDARG;
        }
        // The text is copied, so the caller may release the blob. Registering a name again
        // replaces its library.
        libraries[narrow(libraryName)] = textOf(library);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Link(LPCWSTR entryName, LPCWSTR targetProfile, const LPCWSTR* libraryNames,
                                   UINT32 libraryCount, const LPCWSTR* arguments, UINT32 argumentCount,
                                   IDxcOperationResult** result) override {
        std::string text =
            "linked " + narrow(entryName) + " " + narrow(targetProfile) + " " + listed(arguments, argumentCount) + " ";
        for (UINT32 i = 0; i < libraryCount; i++) {
            // Only libraries named in this call reach the text, even if more were registered. The
            // first unknown name ends the link with a failed result, though the call still returns
            // S_OK.
            const auto found = libraries.find(narrow(libraryNames[i]));
            if (found == libraries.end()) {
                *result = Result::failed("stub: error: unknown library " + narrow(libraryNames[i]));
                return S_OK;
            }
            text += found->first + "=" + found->second + ";";
        }
        *result = Result::succeeded(text);
        return S_OK;
    }

protected:
    bool answers(REFIID interfaceId) const override { return interfaceId == __uuidof(IDxcLinker); }

private:
    std::map<std::string, std::string> libraries;
};

// Leaves the caller with the only reference. QueryInterface() takes the count from 1 to 2 and
// Release() back to 1; when the interface is refused, Release() takes it from 1 to 0 and the
// object deletes itself.
template <typename Made>
HRESULT handOut(Made* made, REFIID interfaceId, void** object) {
    const HRESULT result = made->QueryInterface(interfaceId, object);
    made->Release();
    return result;
}

} // namespace

// Exported with C linkage so that it can be looked up by its plain name. Each call makes a new
// object, and an unknown class gives a null pointer with an error.
extern "C" __declspec(dllexport) HRESULT WINAPI DxcCreateInstance(REFCLSID classId, REFIID interfaceId, void** object) {
    if (classId == CLSID_DxcCompiler) {
        return handOut(new Compiler, interfaceId, object);
    }
    if (classId == CLSID_DxcUtils) {
        return handOut(new Utils, interfaceId, object);
    }
    if (classId == CLSID_DxcLinker) {
        return handOut(new Linker, interfaceId, object);
    }
    *object = nullptr;
    return REGDB_E_CLASSNOTREG;
}
