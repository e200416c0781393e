/* Stands in for the browser in the start tests: writes "argv[i]" lines, then "cwd=FOLDER", then
 * "fds=" with the descriptors it was started with and "session=own" or "session=shared", to the
 * file VORLANE_RECORD names, and exits 0. */
#define _DEFAULT_SOURCE
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  char fds[1024] = "";
  DIR* open = opendir("/proc/self/fd"); /* before anything else of ours is opened */
  for (struct dirent* entry; open != NULL && (entry = readdir(open)) != NULL;) {
    if (entry->d_name[0] == '.' || atoi(entry->d_name) == dirfd(open)) continue;
    if (strlen(fds) + strlen(entry->d_name) + 2 < sizeof fds) {
      if (fds[0] != '\0') strcat(fds, " ");
      strcat(fds, entry->d_name);
    }
  }
  if (open != NULL) closedir(open);
  const char* record = getenv("VORLANE_RECORD");
  char folder[4096];
  FILE* out = record ? fopen(record, "w") : NULL;
  if (out == NULL) return 2;
  for (int i = 0; i < argc; ++i) fprintf(out, "arg=%s\n", argv[i]);
  fprintf(out, "cwd=%s\n", getcwd(folder, sizeof folder) ? folder : "?");
  fprintf(out, "fds=%s\nsession=%s\n", fds, getsid(0) == getpid() ? "own" : "shared");
  return fclose(out) == 0 ? 0 : 3;
}
