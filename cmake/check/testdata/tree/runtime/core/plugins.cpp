/* Plug-in points: the run time's definition of a pointer of zolm.h and a
** table pass; a routine pointer of its own at namespace scope does not. */
int (*program_hook)(int code) = nullptr;

struct Screen {
  void (*paint)(int row);
};
void paint_nothing(int) {}
Screen screen = {paint_nothing};

static void (*loose_painter)(int row) = nullptr;

int call_them(int row) {
  void (*local)(int) = screen.paint;
  local(row);
  if (loose_painter) loose_painter(row);
  return program_hook ? program_hook(row) : 0;
}
