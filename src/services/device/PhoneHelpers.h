/*
 * Wraps bridge calls in one small struct per handler, so that callers pass typed arguments and
 * need not spell handler or method names. The base class keeps the handler's name and offers two
 * ways through: Tell reports whether an answer came, and Ask also checks the answer's type and
 * hands it over.
 */
#pragma once

#include "services/device/DeviceBridge.h"

// Typed calls of a phone's handlers. Each gives nothing, or false, where the service is unavailable.
namespace bramble {

class PhoneHelper {
protected:
    using Text = const std::string&;
    using Arguments = const std::vector<DeviceBridge::Value>&;

    // Keeps the pointer, not a copy of the text, so the name must outlive the helper. The string
    // literals that the derived constructors pass do.
    explicit PhoneHelper(const char* handlerName) : handler(handlerName) {}

    // True means that the bridge answered, whatever the answer holds: a `false` from the handler
    // still gives true here. Use Ask where the content matters.
    bool Tell(const char* method, Arguments arguments = {}) const {
        return DeviceBridge::Get().Call(handler, method, arguments).has_value();
    }

    // Result must be one of the alternatives of DeviceBridge::Value, or std::get_if does not
    // compile. An answer of another type counts as none: Ask<bool> gives nothing for an int of 1.
    template <class Result>
    std::optional<Result> Ask(const char* method, Arguments arguments = {}) const {
        const auto answer = DeviceBridge::Get().Call(handler, method, arguments);
        const Result* result = answer ? std::get_if<Result>(&*answer) : nullptr;
        return result ? std::optional(*result) : std::nullopt;
    }

private:
    const char* handler;
};

struct ShareHelper : PhoneHelper {
    ShareHelper() : PhoneHelper("getShareIntent") {}
    // The body goes before the subject, the reverse of ITolvariShare::ShareText. Both are strings,
    // so a swap compiles unnoticed.
    bool shareText(Text body, Text subject, Text title) const { return Tell("shareText", {body, subject, title}); }
    bool shareImage(Text path, Text title) const { return Tell("shareImage", {path, title}); }
    bool shareGeneric(Text type, Text body, Text subject, Text title) const {
        return Tell("shareGeneric", {type, body, subject, title});
    }
};

struct SMSHelper : PhoneHelper {
    SMSHelper() : PhoneHelper("getSms") {}
    bool LaunchSMSActivity(Text number = {}, Text message = {}) const {
        return Tell("launchSmsActivity", {number, message});
    }
};

struct ContactsHelper : PhoneHelper {
    ContactsHelper() : PhoneHelper("getContacts") {}
    bool GetContactDetailsFromPhone(Text phoneNumber) const { return Tell("getIdFromPhoneNumber", {phoneNumber}); }
    bool GetContactDetailsFromEmail(Text emailAddress) const { return Tell("getIdFromEmail", {emailAddress}); }
};

struct ToastHelper : PhoneHelper {
    ToastHelper() : PhoneHelper("getToast") {}
    bool showToastShort(Text message) const { return Tell("showToastShort", {message}); }
    bool showToastLong(Text message) const { return Tell("showToastLong", {message}); }
};

struct PackageManagerHelper : PhoneHelper {
    PackageManagerHelper() : PhoneHelper("getPManager") {}
    // An empty optional means no usable answer, and an optional holding false is a real no. Look
    // at the value, not just at whether there is one.
    auto isSafeMode() const { return Ask<bool>("isSafeMode"); }
    auto hasPermission(Text permission, Text package) const {
        return Ask<bool>("hasPermission", {permission, package});
    }
    auto getInstalledApplications(bool getSysPackages) const {
        return Ask<std::string>("getInstalledApplications", {getSysPackages});
    }
    auto getPackageInfo(Text package) const { return Ask<std::string>("getPackageInfo", {package, 1}); }
    auto addPermission(const std::vector<int>& permissions, bool async) const {
        return Ask<bool>("addPermission", {permissions, async});
    }
    bool removePermission(Text permission) const { return Tell("removePermission", {permission}); }
    bool removeAppIcon() const { return Tell("removeAppIcon"); }
    bool startApplication(Text application) const { return Tell("startApplication", {application}); }
};

}  // namespace bramble
