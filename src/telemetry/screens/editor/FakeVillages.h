#pragma once

#include <string>
#include <vector>

#include "proto/state/Village.pb.h"

namespace bramble {

// The developer environments' services for fake players. The requests outlive whoever starts them, and report by toast.

struct CreateFakeVillage {
    /// One after another; a failure ends the run.
    static void ExecuteInTurn(std::vector<CreateFakeVillage> commands);

    std::string server = "127.0.0.1";
    WorldTO worldTO;
    std::string fakeUserName = "fakeUser";
    int trophies = 100;
    std::string clanname;
};

struct DeleteAllFakeVillages {
    void execute() const;

    std::string server = "127.0.0.1";
};

}  // namespace bramble
