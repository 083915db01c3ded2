/*
 * The program's entry point: runs the client without a preparation hook and returns its exit code.
 */
#include "main/Client.h"

int main(int argc, char** argv) { return bramble::RunClient(argc, argv); }
