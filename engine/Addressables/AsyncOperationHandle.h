#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"

namespace Engine {

template <class T>
class AsyncOperationHandle;
class Addressables;
class AsyncOperation;

// None while the operation runs (and for an invalid handle).
enum class OperationStatus { None, Succeeded, Failed };

struct DownloadStatus {
    long long TotalBytes = 0;       // bytes the operation has to download; 0 for local content
    long long DownloadedBytes = 0;  // bytes downloaded so far (all of them once done)
};

namespace detail {

// The state one addressable request shares with every copy of its handle. Main thread only.
class AddressableOperation : public std::enable_shared_from_this<AddressableOperation> {
public:
    enum class Kind { Asset, Instance, Scene };

    virtual ~AddressableOperation() = default;

    Kind kind = Kind::Asset;
    std::string key;
    OperationStatus status = OperationStatus::None;
    bool done = false;
    bool released = false;
    std::string error;
    long long downloadBytes = 0;
    long requestFrame = 0;
    int extraFrames = 0;  // asset and instance loads: frames beyond the first before completing

    // Asset and instance loads: makes the result, or sets `error`, when the load is due.
    std::function<void(AddressableOperation&)> complete;
    // Scene loads: the scene manager's operation (null when the key is unknown).
    std::shared_ptr<AsyncOperation> sceneOperation;
    bool activateOnLoad = true;

    // Handlers in the order added; each runs once, in the frame the operation completes.
    virtual void RaiseCompleted() = 0;
    virtual void DropHandlers() = 0;
    // What a release must undo: the instance made, an asset made only for this handle.
    virtual void DestroyResult() {}
};

template <class T>
class TypedOperation : public AddressableOperation {
public:
    using Handler = Delegate<void(AsyncOperationHandle<T>)>;
    static constexpr bool IsObject = std::is_base_of_v<Object, T>;
    using Stored = std::conditional_t<IsObject, Ref<T>, T>;

    void RaiseCompleted() override;
    void DropHandlers() override { handlers.clear(); }
    void DestroyResult() override {
        if (destroyResult) destroyResult();
        destroyResult = nullptr;
    }

    std::vector<Handler> handlers;
    Stored result{};
    std::function<void()> destroyResult;
};

}  // namespace detail

// A value naming one addressable request; copies share it. Empty (invalid) when default-made and
// once released. All of it is main-thread only.
//
// Completed: every handler runs once, on the main thread, in the frame the operation completes
// (successfully or not), in the order added. A handler added to a handle that is already done runs
// at once, inside the call that adds it (as with scene AsyncOperations). A released handle never
// calls back.
template <class T>
class AsyncOperationHandle {
public:
    using Handler = typename detail::TypedOperation<T>::Handler;
    using ResultType = std::conditional_t<std::is_base_of_v<Object, T>, T*, T>;

    // Subscribe with `handle.Completed() += handler` and leave with `-=` (last equal occurrence).
    class CompletedEvent {
    public:
        void Add(const Handler& handler) const;
        void Remove(const Handler& handler) const;
        const CompletedEvent& operator+=(const Handler& handler) const { Add(handler); return *this; }
        const CompletedEvent& operator-=(const Handler& handler) const { Remove(handler); return *this; }

    private:
        friend class AsyncOperationHandle;
        explicit CompletedEvent(std::shared_ptr<detail::TypedOperation<T>> op) : _op(std::move(op)) {}
        std::shared_ptr<detail::TypedOperation<T>> _op;
    };

    AsyncOperationHandle() = default;

    bool IsValid() const { return _op && !_op->released; }
    bool IsDone() const { return IsValid() && _op->done; }
    OperationStatus Status() const { return IsValid() ? _op->status : OperationStatus::None; }
    // Why it failed (empty otherwise).
    std::string OperationException() const { return IsValid() ? _op->error : std::string(); }
    // The loaded asset, the instance or the scene; null/empty until succeeded, after a release and
    // once the object has been destroyed.
    ResultType Result() const {
        if (!IsValid() || _op->status != OperationStatus::Succeeded) return ResultType{};
        if constexpr (std::is_base_of_v<Object, T>) {
            return _op->result.Get();
        } else {
            return _op->result;
        }
    }
    DownloadStatus GetDownloadStatus() const {
        if (!IsValid()) return {};
        return DownloadStatus{_op->downloadBytes, _op->done ? _op->downloadBytes : 0};
    }
    const std::string& Key() const {
        static const std::string none;
        return _op ? _op->key : none;
    }

    CompletedEvent Completed() const { return CompletedEvent(IsValid() ? _op : nullptr); }

    // Same request (copies of one handle compare equal).
    bool operator==(const AsyncOperationHandle& o) const { return _op == o._op; }
    bool operator!=(const AsyncOperationHandle& o) const { return _op != o._op; }

private:
    friend class Addressables;
    friend class detail::TypedOperation<T>;
    explicit AsyncOperationHandle(std::shared_ptr<detail::TypedOperation<T>> op) : _op(std::move(op)) {}
    std::shared_ptr<detail::TypedOperation<T>> _op;
};

namespace detail {
// Logs an exception a completion handler threw; defined in Addressables.cpp.
void ReportCompletedHandlerError(const std::string& key, const char* what);
}  // namespace detail

template <class T>
void AsyncOperationHandle<T>::CompletedEvent::Add(const Handler& handler) const {
    if (!_op || _op->released || !handler) return;
    if (_op->done) {
        AsyncOperationHandle<T> handle(_op);
        handler(handle);
        return;
    }
    _op->handlers.push_back(handler);
}

template <class T>
void AsyncOperationHandle<T>::CompletedEvent::Remove(const Handler& handler) const {
    if (!_op) return;
    auto& list = _op->handlers;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == handler) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

template <class T>
void detail::TypedOperation<T>::RaiseCompleted() {
    // Handlers may drop the last handle and release the operation; keep it for the raise.
    auto self = std::static_pointer_cast<TypedOperation<T>>(shared_from_this());
    std::vector<Handler> snapshot;
    snapshot.swap(handlers);
    for (const Handler& handler : snapshot) {
        if (released) return;
        if (!handler.IsTargetAlive()) continue;
        try {
            handler(AsyncOperationHandle<T>(self));
        } catch (const std::exception& e) {
            ReportCompletedHandlerError(key, e.what());
        } catch (...) {
            ReportCompletedHandlerError(key, "unknown exception");
        }
    }
}

}  // namespace Engine
