// lindquay-export [--format efu|csv|jsonl|paths] [--db <file>] [--out <file>|-]: writes every
// entry of the cache database as a file list; --help says the rest. Ctrl-C, a closed terminal
// or a termination signal ask the command to stop, so that it removes its unfinished file
// rather than leave it beside the list.
#include "export/ExportCommand.h"
#include "platform/Console.h"

int main(int argc, char* argv[]) {
    return lindquay::runConsoleProgram(argc, argv, "lindquay-export", lindquay::kExportFailed,
                                       lindquay::runExportProgram);
}
