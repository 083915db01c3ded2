#pragma once

#include <memory>
#include <typeindex>

namespace bramble {

/// A long-lived helper that is made anew after every login.
class IGameService {
public:
    virtual ~IGameService() = default;
    virtual void Initialize() = 0;
    /// Runs once every service has been initialised, so it may use the others.
    virtual void PostInitialize() = 0;
};

/// The game services by type, in the order they were registered.
class GameServiceManager {
public:
    /// The first service of a type stays. One that comes late is initialised at once.
    template <class T>
    static bool RegisterService(std::shared_ptr<T> service) {
        return Register(typeid(T), std::move(service));
    }

    /// Null, with an error logged, when there is none.
    template <class T>
    static T* GetService() {
        return static_cast<T*>(Find(typeid(T)));
    }

    /// Whether a service of the type is registered, without the error that GetService logs when none is.
    template <class T>
    static bool HasService() {
        return IsRegistered(typeid(T));
    }

    /// A service that throws ends the pass, and the error reaches the caller.
    static void InitializeServices();
    static void InitializeService(IGameService& service);
    static void PostInitializeService(IGameService& service);
    static void Destroy();

private:
    static bool Register(std::type_index type, std::shared_ptr<IGameService> service);
    static IGameService* Find(std::type_index type);
    static bool IsRegistered(std::type_index type);
};

}  // namespace bramble
