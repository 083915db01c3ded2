// bramble-transcode RECORD: decodes standard input as that record and writes its encoding to standard output, so that
// the codec can be tried against another implementation of the wire format.

#include <iostream>
#include <iterator>

#include "proto/codec/PersistenceSerializer.h"

namespace {

using namespace bramble;

std::string Transcode(const std::string& typeName, std::istream& input) {
    const PersistenceSerializer serializer;
    const std::int32_t key = serializer.GetKeyByName(typeName);
    if (key == PersistenceSerializer::kNoKey) throw std::runtime_error("There is no record named " + typeName);

    const std::string bytes(std::istreambuf_iterator<char>(input), {});
    WireReader in(bytes);
    WireWriter out;
    serializer.Serialize(key, serializer.Deserialize(key, {}, in), out);
    return out.TakeBytes();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 2) throw std::runtime_error("Usage: bramble-transcode RECORD < input > output");
        std::ios::sync_with_stdio(false);
        if (!(std::cout << Transcode(argv[1], std::cin) << std::flush)) throw std::runtime_error("Cannot write");
        return 0;
    } catch (const CodecError& error) {
        std::cerr << error.Describe() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}
