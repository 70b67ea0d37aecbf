/*
** zolm-rc: the resource compiler of the compile batch ("rc"). It reads a
** resource script and writes an object file that registers the script's
** icons, bitmaps, cursors and dialogs with the run time when the program
** starts, under their resource names (the program finds them with
** LoadIcon, LoadBitmap and the picture and dialog routines).
**
**     zolm-rc -fo<file.res> <file.rc>     compile (the object is file.res)
**     zolm-rc -K <file.rc> <program>      bind into a finished program:
**                                         not possible here, exit status 1
**
** Statements (NAME a word, or in quotes when it has blanks): NAME ICON
** file, NAME BITMAP file, NAME CURSOR [DISCARDABLE]
** file (file a C string literal or a plain word; a relative name is found
** from the current folder, then from the script's folder, in any case),
** NAME DIALOG ... BEGIN ... END (compiled into a dialog template record,
** platform/dlgformat.h, which the run time's dialogs read), #include lines (the system headers and the run
** time's own icons, which it carries itself), empty lines and comments.
** A picture file that is missing is left out with a warning (the run time
** then draws a button's text, and a program's own pictures may come as
** files beside it); an unknown statement is an error, and so is a picture
** that is no regular file (a device, a pipe: never read), larger than
** 16 MiB, or whose bytes are no icon, cursor or bitmap of its statement's
** kind. Messages name the script and the line.
**
** The object holds the bytes of every resource with its name and one
** constructor (in .init_array) that hands each to zolm_resource_register.
** On x86-64 zolm-rc writes this ELF relocatable object itself, so no C
** compiler runs; elsewhere the host's C compiler ($ZOLM_CC or cc) compiles
** a C file of byte strings and one constructor into it, a temporary file of
** the temporary folder ($TMPDIR, else /tmp), removed after the compile. The
** object is written beside its final name and renamed over it, so a failed
** write (a full disk, the file size limit) leaves no half object.
**
** Options: -fo<file> or -fo <file> (also /fo), -r (compile: what it always
** does), -K or -k (bind: refused, see above). Any other option is refused
** with the usage, exit status 2.
*/
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/options.h"
#include "rcscript.h"
#include "toolsupport.h"

using namespace ztools;

namespace {

/* A C string literal of any bytes (octal escapes). */
std::string c_bytes(const std::string& d) {
  std::string r = "\"";
  char b[8];
  size_t spalte = 0;
  for (unsigned char c : d) {
    std::snprintf(b, sizeof b, "\\%03o", c);
    r += b;
    if (++spalte == 32) {
      r += "\"\n\"";
      spalte = 0;
    }
  }
  return r + "\"";
}

std::string c_quelle(const std::vector<Ressource>& r) {
  std::string c = "#include <stddef.h>\nint zolm_resource_register(int, const char*, const void*, size_t);\n";
  for (size_t i = 0; i < r.size(); ++i) c += "static const char r" + std::to_string(i) + "[] =\n" + c_bytes(r[i].daten) + ";\n";
  c += "__attribute__((constructor)) static void zolm_resources(void) {\n";
  for (size_t i = 0; i < r.size(); ++i) {
    std::string name;
    for (char ch : r[i].name) name += (ch == '"' || ch == '\\') ? std::string("\\") + ch : std::string(1, ch);
    c += "  zolm_resource_register(" + std::to_string(r[i].typ) + ", \"" + name + "\", r" + std::to_string(i) + ", sizeof r" +
         std::to_string(i) + " - 1);\n";
  }
  return c + "}\n";
}

#if defined(__x86_64__) && defined(__linux__)
/* The ELF relocatable object of the resources for x86-64 (System V ABI),
** as a C compiler makes it from c_quelle: the names and bytes in .rodata,
** each followed by a NUL and starting on 16 bytes; the constructor in
** .text calls zolm_resource_register(type, name, bytes, size) for each and
** is listed in .init_array. Empty when the bytes would not fit the reach
** of the constructor's RIP-relative addresses. */
std::string elf_objekt(const std::vector<Ressource>& r) {
  enum { kText = 1, kRodata, kInit, kRelaText, kRelaInit, kSymtab, kStrtab, kStack, kShstrtab, kSektionen };
  enum { kSymText = 1, kSymRodata, kSymKonstruktor, kSymRegister, kSymbole };
  std::string text, rodata;
  std::vector<Elf64_Rela> rela_text;
  auto bytes = [&text](std::initializer_list<unsigned> b) {
    for (unsigned c : b) text.push_back(static_cast<char>(c));
  };
  auto u32 = [&text](uint32_t v) {
    for (int i = 0; i < 4; ++i) text.push_back(static_cast<char>(v >> (8 * i)));
  };
  /* bytes into .rodata (NUL-terminated, 16-aligned); their offset */
  auto ablegen = [&rodata](const char* p, size_t n) {
    rodata.resize((rodata.size() + 15) & ~size_t{15}, '\0');
    const size_t o = rodata.size();
    rodata.append(p, n);
    rodata.push_back('\0');
    return static_cast<int64_t>(o);
  };
  /* a 32-bit field of .text that the linker fills */
  auto verweis = [&](uint32_t typ, uint32_t symbol, int64_t addend) {
    rela_text.push_back(Elf64_Rela{text.size(), ELF64_R_INFO(symbol, typ), addend});
    u32(0);
  };
  bytes({0x48, 0x83, 0xec, 0x08}); /* sub $8,%rsp: the stack 16-aligned at each call */
  for (const Ressource& e : r) {
    const int64_t name = ablegen(e.name.c_str(), std::strlen(e.name.c_str()));
    const int64_t daten = ablegen(e.daten.data(), e.daten.size());
    if (rodata.size() > (size_t{1} << 30)) return "";
    bytes({0xbf}); /* mov $type,%edi */
    u32(static_cast<uint32_t>(e.typ));
    bytes({0x48, 0x8d, 0x35}); /* lea name(%rip),%rsi */
    verweis(R_X86_64_PC32, kSymRodata, name - 4);
    bytes({0x48, 0x8d, 0x15}); /* lea bytes(%rip),%rdx */
    verweis(R_X86_64_PC32, kSymRodata, daten - 4);
    bytes({0xb9}); /* mov $size,%ecx (the upper half of %rcx becomes 0) */
    u32(static_cast<uint32_t>(e.daten.size()));
    bytes({0xe8}); /* call zolm_resource_register */
    verweis(R_X86_64_PLT32, kSymRegister, -4);
  }
  bytes({0x48, 0x83, 0xc4, 0x08, 0xc3}); /* add $8,%rsp; ret */
  const char init[8] = {};
  const Elf64_Rela rela_init{0, ELF64_R_INFO(kSymText, R_X86_64_64), 0};

  auto eintragen = [](std::string* tabelle, const char* s) {
    const size_t o = tabelle->size();
    tabelle->append(s, std::strlen(s) + 1);
    return static_cast<uint32_t>(o);
  };
  std::string strtab(1, '\0'), shstrtab(1, '\0');
  Elf64_Sym sym[kSymbole] = {};
  sym[kSymText].st_info = ELF64_ST_INFO(STB_LOCAL, STT_SECTION);
  sym[kSymText].st_shndx = kText;
  sym[kSymRodata].st_info = ELF64_ST_INFO(STB_LOCAL, STT_SECTION);
  sym[kSymRodata].st_shndx = kRodata;
  sym[kSymKonstruktor].st_name = eintragen(&strtab, "zolm_resources");
  sym[kSymKonstruktor].st_info = ELF64_ST_INFO(STB_LOCAL, STT_FUNC);
  sym[kSymKonstruktor].st_shndx = kText;
  sym[kSymKonstruktor].st_size = text.size();
  sym[kSymRegister].st_name = eintragen(&strtab, "zolm_resource_register");
  sym[kSymRegister].st_info = ELF64_ST_INFO(STB_GLOBAL, STT_NOTYPE);

  std::string datei(sizeof(Elf64_Ehdr), '\0');
  Elf64_Shdr sh[kSektionen] = {};
  /* a section's bytes appended at its alignment, its header filled */
  auto sektion = [&](int i, const char* name, uint32_t typ, uint64_t flags, const void* p, size_t n, uint64_t align) {
    datei.resize((datei.size() + align - 1) / align * align, '\0');
    sh[i].sh_name = eintragen(&shstrtab, name);
    sh[i].sh_type = typ;
    sh[i].sh_flags = flags;
    sh[i].sh_offset = datei.size();
    sh[i].sh_size = n;
    sh[i].sh_addralign = align;
    datei.append(static_cast<const char*>(p), n);
  };
  sektion(kText, ".text", SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR, text.data(), text.size(), 16);
  sektion(kRodata, ".rodata", SHT_PROGBITS, SHF_ALLOC, rodata.data(), rodata.size(), 16);
  sektion(kInit, ".init_array", SHT_INIT_ARRAY, SHF_ALLOC | SHF_WRITE, init, sizeof init, 8);
  sektion(kRelaText, ".rela.text", SHT_RELA, SHF_INFO_LINK, rela_text.data(), rela_text.size() * sizeof(Elf64_Rela), 8);
  sektion(kRelaInit, ".rela.init_array", SHT_RELA, SHF_INFO_LINK, &rela_init, sizeof rela_init, 8);
  sektion(kSymtab, ".symtab", SHT_SYMTAB, 0, sym, sizeof sym, 8);
  sektion(kStrtab, ".strtab", SHT_STRTAB, 0, strtab.data(), strtab.size(), 1);
  sektion(kStack, ".note.GNU-stack", SHT_PROGBITS, 0, "", 0, 1); /* the stack is not executable */
  /* the section names hold their own name too: entered before its bytes */
  const uint32_t shstrtab_name = eintragen(&shstrtab, ".shstrtab");
  const std::string namen = shstrtab;
  sektion(kShstrtab, "", SHT_STRTAB, 0, namen.data(), namen.size(), 1);
  sh[kShstrtab].sh_name = shstrtab_name;
  for (int i : {kRelaText, kRelaInit}) {
    sh[i].sh_link = kSymtab;
    sh[i].sh_info = i == kRelaText ? kText : kInit;
    sh[i].sh_entsize = sizeof(Elf64_Rela);
  }
  sh[kSymtab].sh_link = kStrtab;
  sh[kSymtab].sh_info = kSymRegister; /* the first global symbol */
  sh[kSymtab].sh_entsize = sizeof(Elf64_Sym);
  sh[kInit].sh_entsize = 8;

  datei.resize((datei.size() + 7) & ~size_t{7}, '\0');
  Elf64_Ehdr kopf{};
  std::memcpy(kopf.e_ident, ELFMAG, SELFMAG);
  kopf.e_ident[EI_CLASS] = ELFCLASS64;
  kopf.e_ident[EI_DATA] = ELFDATA2LSB;
  kopf.e_ident[EI_VERSION] = EV_CURRENT;
  kopf.e_ident[EI_OSABI] = ELFOSABI_SYSV;
  kopf.e_type = ET_REL;
  kopf.e_machine = EM_X86_64;
  kopf.e_version = EV_CURRENT;
  kopf.e_shoff = datei.size();
  kopf.e_ehsize = sizeof(Elf64_Ehdr);
  kopf.e_shentsize = sizeof(Elf64_Shdr);
  kopf.e_shnum = kSektionen;
  kopf.e_shstrndx = kShstrtab;
  std::memcpy(datei.data(), &kopf, sizeof kopf);
  datei.append(reinterpret_cast<const char*>(sh), sizeof sh);
  return datei;
}
#endif

/* The object compiled by the host's C compiler from c_quelle. */
int mit_compiler(const std::vector<Ressource>& r, const std::string& ausgabe) {
  std::string temp;
  const int fd = temp_datei("zolm-rc-", ".c", &temp);
  if (fd < 0) {
    std::fprintf(stderr, "zolm-rc: cannot make a temporary file in %s: %s\n",
                 win::native_path(win::temp_directory()).c_str(), std::strerror(errno));
    return 1;
  }
  const int fehler = schreiben_und_schliessen(fd, c_quelle(r));
  if (fehler) std::fprintf(stderr, "zolm-rc: cannot write %s: %s\n", temp.c_str(), std::strerror(fehler));
  const char* cc = std::getenv("ZOLM_CC");
  const int status = fehler ? 1 : ausfuehren({cc && *cc ? cc : "cc", "-c", "-x", "c", temp, "-o", ausgabe});
  unlink(temp.c_str());
  return status;
}

const char* const kUsage =
    "usage: zolm-rc -fo<file.res> <file.rc>\n"
    "  compiles a resource script (dialogs, bitmaps, icons, cursors, strings) into an object\n"
    "  that is linked with the program\n";

const win::Option kOptionen[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

/* The switches of the resource compiler: -fo (its value attached or the
** next word), -r, -K and -k; a script whose name begins with "-" is no
** switch. */
bool rc_wort(const std::string& wort) {
  return wort.rfind("-fo", 0) == 0 || wort == "-K" || wort == "-k" || wort == "-r" || endung(wort) == ".rc";
}

const win::CommandLine kBefehlszeile = {.program = "zolm-rc", .usage = kUsage, .options = kOptionen, .own_word = rc_wort};

/* The tool: the command line read, the script compiled. */
int lauf(int argc, char** argv) {
  std::vector<win::Argument> argumente;
  if (const int ende = win::read_command_line(kBefehlszeile, argc, argv, &argumente); ende != win::kGoOn) return ende;
  win::report_file_size_limit();
  std::string ausgabe, script;
  bool binden = false;
  for (size_t i = 0; i < argumente.size(); ++i) {
    if (argumente[i].key != win::kOptOperand) continue;
    const std::string& a = argumente[i].value;
    const bool naechstes = i + 1 < argumente.size() && argumente[i + 1].key == win::kOptOperand;
    if (a.rfind("-fo", 0) == 0 || a.rfind("/fo", 0) == 0) ausgabe = a.size() > 3 ? a.substr(3) : (naechstes ? argumente[++i].value : "");
    else if (a == "-K" || a == "-k" || a == "-r") binden = binden || a != "-r";
    else if (script.empty()) script = a;
  }
  if (binden) {
    std::fprintf(stderr, "zolm-rc: resources cannot be bound into a finished program here; compile them with -fo and link the object\n");
    return 1;
  }
  if (script.empty()) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  if (ausgabe.empty()) ausgabe = mit_endung(script, ".res");
  Leser l;
  l.script = script;
  const std::string pfad = linux_pfad(script);
  const size_t s = pfad.rfind('/');
  l.ordner = s == std::string::npos ? "" : pfad.substr(0, s + 1);
  std::string text, warum;
  if (regulaere_datei(pfad, kDateiGrenze, &text, &warum) != 1) {
    std::fprintf(stderr, "zolm-rc: cannot open %s: %s\n", script.c_str(), warum.c_str());
    return 1;
  }
  const std::vector<Ressource> r = lesen(l, text);
  if (l.fehler) return 1;
#if defined(__x86_64__) && defined(__linux__)
  const std::string objekt = elf_objekt(r);
#else
  const std::string objekt;
#endif
  if (objekt.empty()) return mit_compiler(r, linux_pfad(ausgabe));
  if (!datei_ersetzen(linux_pfad(ausgabe), objekt)) {
    std::fprintf(stderr, "zolm-rc: cannot write %s: %s\n", ausgabe.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

/* The output (--help, --version) is checked before the status is given. */
int main(int argc, char** argv) { return win::exit_status(lauf(argc, argv)); }
