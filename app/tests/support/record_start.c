/* Stands in for the browser in the start tests: writes "argv[i]" lines, then "cwd=FOLDER", to the
 * file VORLANE_RECORD names, and exits 0. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  const char* record = getenv("VORLANE_RECORD");
  char folder[4096];
  FILE* out = record ? fopen(record, "w") : NULL;
  if (out == NULL) return 2;
  for (int i = 0; i < argc; ++i) fprintf(out, "arg=%s\n", argv[i]);
  fprintf(out, "cwd=%s\n", getcwd(folder, sizeof folder) ? folder : "?");
  return fclose(out) == 0 ? 0 : 3;
}
