// protoc stands in for a server that was built from our .proto files with the stock library.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/proto/Samples.h"
#include "tests/support/Folders.h"
#include "tests/support/TemporaryFolder.h"

namespace bramble {
namespace {

using namespace samples;
namespace fs = std::filesystem;

// Writes a record in protobuf's text format, calling itself for sub-records, so that protoc can
// encode the same values. Texts are quoted but not escaped, so the samples must not contain quotes
// or backslashes.
std::string TextFormat(RecordRef record) {
    std::string text;
    for (const FieldInfo& info : record.Info().fields) {
        const FieldRef field = record.Field(info);
        if (info.type == FieldType::Record) {
            for (std::size_t i = 0; i < field.Size(); ++i) {
                text += fmt::format("{} {{\n{}}}\n", info.name, TextFormat(field.RecordAt(i)));
            }
            continue;
        }
        const char* const quote = info.type == FieldType::String || info.type == FieldType::Bytes ? "\"" : "";
        // A single value goes through the loop once and a list once for each element, as the text
        // format repeats the name each time.
        for (std::size_t i = 0; i < (field.IsList() ? field.Size() : 1); ++i) {
            const FieldRef value = field.IsList() ? field.ValueAt(i) : field;
            // An absent value has no text, and value() would throw, so this is meant for records
            // with their single fields filled in.
            text += fmt::format("{0}: {1}{2}{1}\n", info.name, quote, value.GetText().value());
        }
    }
    return text;
}

// Gives each test its own folder, in which the schema, the input and both outputs of a command are
// kept. Each command overwrites the files of the one before, so its outcome is read into strings
// at once.
class Peer : public testing::Test {
protected:
    struct Outcome {
        int exitCode;
        std::string output, errors;
    };

    Peer() { WriteSchemaOfEverything(); }

    // The first search path finds the imported .proto files, the second the generated schema in
    // the current folder.
    Outcome Protoc(const std::string& option, const std::string& input) {
        return RunCommand(fmt::format("protoc -I '{}/src' -I . {} Everything.proto", kSourceFolder, option), input);
    }

    Outcome Transcode(const std::string& record, const std::string& input) {
        return RunCommand(fmt::format("'{}/bin/bramble-transcode' {}", kBuildFolder, record), input);
    }

private:
    // One message with a field for each record, so that a single run of protoc covers them all.
    void WriteSchemaOfEverything() {
        std::ofstream schema(folder / "Everything.proto");
        schema << "syntax = \"proto2\";\n";
        const fs::path sources = fs::path(kSourceFolder) / "src";
        for (const auto& entry : fs::recursive_directory_iterator(sources / "proto")) {
            if (entry.path().extension() != ".proto") continue;
            // Streaming a path puts it in double quotes, which is what the import statement needs.
            schema << "import " << entry.path().lexically_relative(sources) << ";\n";
        }
        schema << "message Everything {\n";
        int number = 0;
        for (const KnownType& type : KnownTypes()) {
            if (!type.record) continue;
            // The numbers follow the order of KnownTypes() without the types that are not records.
            // The test that builds the message by hand has to count in the same way.
            schema << fmt::format("optional {} a{} = {};\n", type.record->FullName(), type.Name(), ++number);
        }
        schema << "}\n";
    }

    Outcome RunCommand(const std::string& command, const std::string& input) {
        // The temporary stream closes at the end of this statement, so the input is complete on
        // disk before the command starts.
        std::ofstream(folder / "in", std::ios::binary) << input;
        const int status = std::system(fmt::format("cd '{}' && {} <in >out 2>err", folder.string(), command).c_str());
        // A command that was ended by a signal has no exit code and is reported as -1, which no
        // test takes for success.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents("out"), Contents("err")};
    }

    std::string Contents(const char* name) {
        std::ifstream file(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // Has to be declared before `folder`, which refers to its path. Both are ready before the
    // constructor's body writes the schema.
    TemporaryFolder temporary;
    const fs::path& folder = temporary.path;
};

TEST_F(Peer, EncodesEveryRecordToTheSameBytesAndUnderstandsOurs) {
    std::string text, ours;
    std::uint32_t number = 0;
    for (const KnownType& type : KnownTypes()) {
        if (!type.record) continue;
        const AnyRecord record = Filled(*type.record);
        text += fmt::format("a{} {{\n{}}}\n", type.Name(), TextFormat(record.Get()));
        WireWriter entry;
        // A sub-record is framed like a text: header, length, then its bytes. This builds the big
        // message without a C++ type for it.
        entry.Write(++number, EncodeAny(record));
        ours += entry.TakeBytes();
    }

    const Outcome theirs = Protoc("--encode=Everything", text);
    ASSERT_EQ(theirs.exitCode, 0) << theirs.errors;
    EXPECT_TRUE(theirs.output == ours);

    // Unknown fields would be printed by number, and would not read back.
    const Outcome printed = Protoc("--decode=Everything", ours);
    ASSERT_EQ(printed.exitCode, 0) << printed.errors;
    // Going through their text and back gives our bytes again only if protoc knew each field and
    // read the value we meant.
    EXPECT_TRUE(Protoc("--encode=Everything", printed.output).output == ours);
}

TEST_F(Peer, AMessageOfTheirsComesBackFromTheTranscoderWithoutItsDefaults) {
    // nextBuildingServerID, upgradeId and upgradeType are sent explicitly with their default
    // values, which protoc keeps. Our encoder drops them, but keeps the empty refID and the zeros
    // of y and nextItemId.
    const Outcome sent = Protoc("--encode=com.tolvari.bramble.proto.WorldTO",
                                R"(nextItemId: 0 nextBuildingServerID: -1
                                   buildings { refID: "" x: -4 y: 0 id: 1 upgradeId: "" upgradeType: Level })");
    const Outcome returned = Transcode("WorldTO", sent.output);
    ASSERT_EQ(returned.exitCode, 0) << returned.errors;
    EXPECT_EQ(Protoc("--decode=com.tolvari.bramble.proto.WorldTO", returned.output).output,
              "buildings {\n  refID: \"\"\n  x: -4\n  y: 0\n  id: 1\n}\nnextItemId: 0\n");
}

TEST_F(Peer, TheTranscoderWritesNothingButAReasonWhenItFails) {
    // The three rows fail at different stages: while decoding, while encoding, and on looking up
    // the name. In the first, a length of 5 is announced and nothing follows.
    const std::pair<const char*, const char*> cases[] = {
        {"WorldTO", "0a 05"},     // cannot be decoded
        {"ResourceTO", "10 01"},  // decodes, but has no type to encode
        {"NoSuchRecord", ""},
    };
    for (const auto& [record, input] : cases) {
        const Outcome outcome = Transcode(record, Bytes(input));
        EXPECT_EQ(outcome.exitCode, 1) << record;
        // The encoding failure must not leave a partial message in the output, where a reader
        // could take it for a whole one.
        EXPECT_EQ(outcome.output, "");
        EXPECT_NE(outcome.errors.find(record), std::string::npos) << outcome.errors;
    }
}

}  // namespace
}  // namespace bramble
