// lindquay-mirror [--follow] [--dates] [--dry-run] [--quiet] [--db <file>]: makes the mirror
// beside the program from the cache database, and with --follow removes what the cache no
// longer lists; --help says the rest. Ctrl-C, a closed terminal or a termination signal ask it
// to stop between rows.
#include "mirror/command/MirrorCommand.h"
#include "platform/Console.h"

int main(int argc, char* argv[]) {
    return lindquay::runConsoleProgram(argc, argv, "lindquay-mirror", lindquay::kMirrorNotRun,
                                       lindquay::runMirrorCommand);
}
