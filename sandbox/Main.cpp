/*
 * Runs the client against a gateway kept on a save in the data folder; the lock is taken before
 * the gateway is made and, being declared first, is released last.
 */
#include "main/Client.h"
#include "platform/system/Files.h"
#include "sandbox/FolderLock.h"
#include "sandbox/Gateway.h"
#include "sandbox/Keeper.h"

int main(int argc, char** argv) {
    using namespace bramble;
    // These outlive the client, whose last act is to save.
    std::optional<sandbox::FolderLock> lock;
    std::optional<sandbox::Gateway> gateway;
    return RunClient(argc, argv, [&] {
        lock.emplace(Files::DataFolder());
        gateway.emplace(Files::DataFolder() / "sandbox.save").ConfigureClient();
        sandbox::Keeper::Install();
    });
}
