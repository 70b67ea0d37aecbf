/*
** The mail built-ins against an SMTP sink and dovecot of their own
** (servers.h): a mail with an umlaut subject, copies, a blind copy and an
** attachment as the sink received it, read back from the inbox with
** READ_MAIL; the failures that must send nothing; and the message texts
** themselves (mime.h) on cases a server may hand out.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "comm/mime.h"
#include "comm/tests/servers.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

using namespace zcomm_test;

namespace {

STRING k(const std::string& s) { return __konst(s.c_str()); }
// Goes by the stored length, and a null STRING gives an empty text.
std::string text(STRING s) { return s ? std::string(s->p, static_cast<size_t>(s->len)) : ""; }
std::string utf8(STRING s) { return win::oem_to_utf8(text(s)); }

// The password file holds this with a line end after it, which must not become part of the
// password; the semicolon and the blank must.
constexpr const char* kPassword = "Brief;marke 7";

// Each test has its own folders: win for the settings and the password file, sink for what the
// SMTP server received, lokal for files to send and anhaenge for attachments saved on reading.
class Mail : public ::testing::Test {
 protected:
  void SetUp() override {
    hilf_frei = 0; /* the temporaries of k() from the tests before */
    dir_ = win::temp_directory() + "/zolm_mail_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    for (const char* d : {"/win", "/sink", "/anhaenge", "/lokal"}) std::filesystem::create_directories(dir_ + d);
    win::set_env("ZOLM_WINDIR", dir_ + "/win");
    // The mode set on the next line is needed, because a password file that others can read is
    // refused before any login.
    std::ofstream(dir_ + "/win/mail.pw") << kPassword << "\n";
    ::chmod((dir_ + "/win/mail.pw").c_str(), 0600);
    // The variables that read() fills, in order: sender, recipients, copies, subject, text, date
    // and the paths of the saved attachments.
    for (int i = 0; i < 7; ++i) v_[i] = __hinit(2000);
  }
  void TearDown() override {
    // Ends a session that a failed ASSERT left open; without a session the call returns -1, which
    // does not matter here.
    __mapi_logoff();
    sink_.process.stop();
    win::unset_env("ZOLM_WINDIR");
    std::filesystem::remove_all(dir_);
  }
  /* The sink (delivering into dovecot's inbox when one runs) and [mail]. */
  void start_sink(const std::string& maildir = "-") {
    // The settings are written after the start because they contain the sink's port.
    std::string why = sink_.start(dir_ + "/sink", dir_ + "/port", maildir, "anna", kPassword);
    if (!why.empty()) GTEST_SKIP() << why;
    settings("");
  }
  void settings(const std::string& extra) {
    // Writes the file anew. The imap lines appear only when imap_port_ is set, so a test that
    // reads mail sets it before start_sink(). The name is stored in the OEM code page, and extra
    // lands inside [mail].
    std::ofstream(dir_ + "/win/zolmini.ini")
        << "[mail]\nsmtp=127.0.0.1:" << sink_.port << "\nsmtp_tls=none\n"
        << (imap_port_ ? "imap=127.0.0.1:" + std::to_string(imap_port_) + "\nimap_tls=none\n" : "")
        << "user=anna\npassword_file=" << dir_ << "/win/mail.pw\nfrom=anna@firma.test\nname=" << OEM("Anna Müller") << "\n"
        << "attachments=" << dir_ << "/anhaenge\n" << extra;
  }
  int send(const std::string& to, const std::string& cc, const std::string& subject, const std::string& body,
           const std::string& files, const std::string& bcc = "") {
    // The null server argument leaves the choice of server to the settings; the blind copy is the
    // last argument.
    return __mapi_send_mail(0, k(to), k(cc), k(subject), k(body), k(files), 0, pnull, pnull, k(bcc));
  }
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    // The sink numbers its mails from 1, and the first missing number ends the list.
    for (int n = 1; std::filesystem::exists(dir_ + "/sink/" + std::to_string(n) + ".eml"); ++n)
      out.push_back(slurp(dir_ + "/sink/" + std::to_string(n) + ".eml"));
    return out;
  }
  // Returns 1 when a message was found and 0 when there is none. Number 0 goes on to the next
  // message, 1 starts at the first. Flag 32 takes unread messages only, 64 leaves out text and
  // attachments, and 128 does not mark the message as read.
  int read(int number, int flags) {
    return __mapi_read_mail(v_[0], v_[1], v_[2], v_[3], v_[4], v_[5], v_[6], k(";"), number, flags);
  }

  std::string dir_;
  SmtpSink sink_;
  int imap_port_ = 0;
  STRING v_[7];
};

// Follows one mail through the whole chain: sent by the built-in, checked as raw text in the sink,
// taken apart by parse_mail and read back over IMAP.
TEST_F(Mail, AMailWithUmlautsAndAnAttachmentArrivesAsSentAndIsReadBack) {
  ImapServer imap;
  if (std::string why = imap.start(dir_ + "/imap", "anna", kPassword); !why.empty()) GTEST_SKIP() << why;
  // Must be set before start_sink(), which writes it to the settings; the sink also needs the
  // maildir of the running IMAP server to deliver there.
  imap_port_ = imap.port;
  start_sink(imap.maildir);
  std::string pdf = "%PDF-1.4\n";
  // The pattern repeats every 251 bytes, which fits neither the groups of three of base64 nor a
  // power of two, so a lost or doubled block would shift it. Zero, CR and LF are among the values.
  for (int i = 0; i < 5000; ++i) pdf += static_cast<char>(i % 251);
  // On disk the name is UTF-8, while the built-in below gets it in the OEM code page and has to
  // convert it to find the file.
  std::ofstream(dir_ + "/lokal/Preisliste März.pdf", std::ios::binary) << pdf;
  ASSERT_EQ(send(OEM("Bernd Groß <bernd@kunde.test>; carla@kunde.test"), "dora@kunde.test", OEM("Grüße aus Köln"),
                 OEM("Sehr geehrter Herr Groß,\r\nanbei die Preisliste.\r\n"), dir_ + OEM("/lokal/Preisliste März.pdf"),
                 "buchhaltung@firma.test"),
            0)
      << utf8(e_errortext);
  EXPECT_EQ(ok1, 0);
  std::vector<std::string> mails = sent();
  ASSERT_EQ(mails.size(), 1u);
  const std::string& raw = mails[0];
  // The envelope lists the sender first, then To, Cc and the blind copy in that order.
  EXPECT_EQ(slurp(dir_ + "/sink/1.env"),
            "anna@firma.test\nbernd@kunde.test\ncarla@kunde.test\ndora@kunde.test\nbuchhaltung@firma.test\n")
      << "the blind copy is a recipient";
  EXPECT_EQ(raw.find("buchhaltung"), std::string::npos) << "but not in the mail";
  EXPECT_NE(raw.find("Subject: =?UTF-8?B?"), std::string::npos) << raw.substr(0, 600);
  // The umlaut goes as its UTF-8 bytes C3 A4, percent-encoded.
  EXPECT_NE(raw.find("Content-Type: application/pdf; name*=UTF-8''Preisliste%20M%C3%A4rz.pdf"), std::string::npos);
  // parse_mail returns UTF-8, so its fields are compared directly, unlike the variables of the
  // built-in further down.
  zcomm::IncomingMail m = zcomm::parse_mail(raw);
  EXPECT_EQ(m.subject, "Grüße aus Köln");
  EXPECT_EQ(m.from, "Anna Müller <anna@firma.test>");
  EXPECT_EQ(m.to, "Bernd Groß <bernd@kunde.test>, carla@kunde.test");
  EXPECT_EQ(m.text, "Sehr geehrter Herr Groß,\r\nanbei die Preisliste.\r\n");
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].content, pdf);

  /* read back from the inbox */
  ASSERT_EQ(__mapi_logon(0, k("")), 0) << utf8(e_errortext) << slurp(imap.dir + "/dovecot.log");
  ASSERT_EQ(read(0, 128), 1) << utf8(e_errortext);
  EXPECT_EQ(utf8(v_[0]), "Anna Müller <anna@firma.test>");
  // Here the addresses are joined with the separator passed by read(), whereas parse_mail joins
  // them with a comma and a blank.
  EXPECT_EQ(utf8(v_[1]), "Bernd Groß <bernd@kunde.test>;carla@kunde.test");
  EXPECT_EQ(utf8(v_[2]), "dora@kunde.test");
  EXPECT_EQ(utf8(v_[3]), "Grüße aus Köln");
  EXPECT_EQ(utf8(v_[4]), "Sehr geehrter Herr Groß,\r\nanbei die Preisliste.\r\n");
  // The time depends on the run, so just the length of date and time is checked.
  EXPECT_EQ(text(v_[5]).size(), 19u) << text(v_[5]);
  EXPECT_EQ(utf8(v_[6]), dir_ + "/anhaenge/Preisliste März.pdf");
  EXPECT_EQ(slurp(dir_ + "/anhaenge/Preisliste März.pdf"), pdf);
  // The message is still unread, yet number 0 does not return it again: it moves on from the last
  // one read.
  EXPECT_EQ(read(0, 0), 0) << "no further message";
  EXPECT_EQ(text(v_[3]), "") << "the variables are emptied";
  /* 128 left it unread; reading it again keeps the saved attachment */
  ASSERT_EQ(read(1, 32), 1) << utf8(e_errortext);
  EXPECT_EQ(utf8(v_[6]), dir_ + "/anhaenge/Preisliste März(2).pdf") << "a file of that name is not overwritten";
  EXPECT_EQ(read(1, 32), 0) << "now it is read";
  // Without 32 a message that was read already is found again.
  EXPECT_EQ(read(1, 64), 1);
  EXPECT_EQ(text(v_[4]), "") << "64: the envelope only";
  EXPECT_EQ(text(v_[6]), "");
  EXPECT_EQ(__mapi_logoff(), 0);
  EXPECT_EQ(__mapi_logoff(), -1) << "no session any more";

  /* a wrong password: the logon fails, and the password is never shown */
  std::ofstream(dir_ + "/win/mail.pw") << "Irrtum99\n";
  // The password file is read anew at each logon. Rewriting it kept its mode 0600, so the server's
  // refusal is reported and not the file's permissions.
  EXPECT_EQ(__mapi_logon(0, k("")), -1);
  EXPECT_EQ(ok1, 4) << utf8(e_errortext);
  EXPECT_EQ(utf8(e_errortext).find("Irrtum99"), std::string::npos);
}

TEST_F(Mail, AMailThatCannotGoWholeIsNotSentAtAll) {
  start_sink();
  std::ofstream(dir_ + "/lokal/da.txt") << "da";
  // In the first two cases one part is good and the other is not: an existing attachment beside a
  // missing one, an accepted recipient beside a refused one. The good part alone must not go out.
  struct Case {
    const char* what;
    std::string to, files;
    // Cause 6 is a local file, 5 a refusal by the server and 1 an argument that cannot be used.
    // The > in the last case would close the address in RCPT TO:<...> and turn the rest into a
    // parameter of the command.
    int cause;
    std::string named;
  } cases[] = {
      {"an attachment is missing", "b@kunde.test", dir_ + "/lokal/da.txt;" + dir_ + "/lokal/fehlt.pdf", 6, "fehlt.pdf"},
      {"the server refuses a recipient", "b@kunde.test; x@abgelehnt.test", "", 5, "127.0.0.1"},
      {"no recipient", " ; ", "", 1, "Empfänger"},
      {"a recipient that would end the command", "b@kunde.test> NOTIFY=NEVER", "", 1, "b@kunde.test>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(send(c.to, "", "Test", "Text", c.files), -1);
    EXPECT_EQ(ok1, c.cause) << utf8(e_errortext);
    EXPECT_NE(utf8(e_errortext).find(c.named), std::string::npos) << utf8(e_errortext);
  }
  // Called directly because send() has no server argument. An account inside the server's name is
  // refused, and the message must not repeat its password.
  EXPECT_EQ(__mapi_send_mail(0, k("b@kunde.test"), k(""), k("Test"), k("Text"), k(""), 0,
                             k("anna:" + std::string(kPassword) + "@127.0.0.1:" + std::to_string(sink_.port)), pnull,
                             pnull),
            -1);
  EXPECT_EQ(ok1, 1);
  EXPECT_EQ(utf8(e_errortext).find(kPassword), std::string::npos) << utf8(e_errortext);
  // One check for all the failures above: the sink must not have stored a single mail.
  EXPECT_TRUE(sent().empty());
  /* the wrong password, and a password file that others may read */
  std::ofstream(dir_ + "/win/mail.pw") << "falsch\n";
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), -1);
  EXPECT_EQ(ok1, 4) << utf8(e_errortext);
  ::chmod((dir_ + "/win/mail.pw").c_str(), 0644);
  // The password is still the wrong one, but now the cause is 1 and not 4: the file's mode is
  // checked before anybody logs in.
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), -1);
  EXPECT_EQ(ok1, 1);
  EXPECT_NE(utf8(e_errortext).find("mail.pw"), std::string::npos) << utf8(e_errortext);
  EXPECT_TRUE(sent().empty());
  /* a comma inside a quoted name or a file name separates nothing */
  ::chmod((dir_ + "/win/mail.pw").c_str(), 0600);
  // The mode was set back first, and with the right password the next mail can go.
  std::ofstream(dir_ + "/win/mail.pw") << kPassword << "\n";
  // File lists are separated by semicolons, so the comma belongs to the name.
  std::ofstream(dir_ + "/lokal/Rechnung 1,2.txt") << "Rechnung";
  ASSERT_EQ(send(OEM("\"Groß, Bernd\" <b@kunde.test>"), "", "Test", "Text", dir_ + "/lokal/Rechnung 1,2.txt"), 0)
      << utf8(e_errortext);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(slurp(dir_ + "/sink/1.env"), "anna@firma.test\nb@kunde.test\n");
  // This is mail number 1 in the sink, so the failed attempts left nothing there, not even a
  // number.
  zcomm::IncomingMail m = zcomm::parse_mail(sent()[0]);
  EXPECT_EQ(m.to, "\"Groß, Bernd\" <b@kunde.test>");
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].name, "Rechnung 1,2.txt");
  /* without [mail] */
  std::filesystem::remove(dir_ + "/win/zolmini.ini");
  // With no settings at all the message names the section that is needed.
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), -1);
  EXPECT_NE(utf8(e_errortext).find("[mail]"), std::string::npos) << utf8(e_errortext);
}

/* A server that demands STARTTLS: the mail goes over TLS when the server's
** certificate is trusted (ca=), and not at all when it is not. */
TEST_F(Mail, StartTlsWhereTheServerAsksForIt) {
  if (std::string why = make_certificate(dir_); !why.empty()) GTEST_SKIP() << why;
  // The last argument gives certificate and key and makes the sink insist on STARTTLS.
  // start_sink() is no use here, as its settings switch TLS off.
  std::string why = sink_.start(dir_ + "/sink", dir_ + "/port", "-", "anna", kPassword,
                                dir_ + "/cert.pem:" + dir_ + "/key.pem");
  if (!why.empty()) GTEST_SKIP() << why;
  std::ofstream(dir_ + "/win/zolmini.ini")
      << "[mail]\nsmtp=127.0.0.1:" << sink_.port << "\nuser=anna\npassword_file=" << dir_
      << "/win/mail.pw\nfrom=anna@firma.test\n";
  // No smtp_tls line is in the settings, so TLS is tried by default and fails on the unknown
  // certificate.
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), -1);
  EXPECT_EQ(ok1, 3) << "a certificate nobody vouches for: " << utf8(e_errortext);
  // Appending is enough, since [mail] is the only section and the new line falls into it.
  std::ofstream(dir_ + "/win/zolmini.ini", std::ios::app) << "ca=" << dir_ << "/cert.pem\n";
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), 0) << utf8(e_errortext);
  std::ofstream(dir_ + "/win/zolmini.ini", std::ios::app) << "smtp_tls=none\n";
  EXPECT_EQ(send("b@kunde.test", "", "Test", "Text", ""), -1) << "without TLS the server takes nothing";
  // Of the three attempts only the one with a trusted certificate and TLS left a mail.
  EXPECT_EQ(sent().size(), 1u);
}

/* Messages as other mail programs write them. */
TEST(MailText, MessagesOfOtherProgramsAreTakenApart) {
  // An alternative part (b2) lies inside a mixed one (b1), with one boundary in quotes and one
  // without. The To header is folded over two lines, and the = at a line end in the text is a soft
  // break that joins Um and bruch.
  const std::string latin1 =
      "From: =?ISO-8859-1?Q?J=FCrgen_M=F6ller?= <j@x.test>\r\n"
      "To: a@b.test,\r\n c@d.test\r\n"
      "Subject: =?utf-8?q?Rechnung_f=C3=BCr?= =?utf-8?b?IE3DpHJ6?=\r\n"
      "Date: Tue, 05 Mar 2024 10:00:00 +0100\r\n"
      "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
      "--b1\r\n"
      "Content-Type: multipart/alternative; boundary=b2\r\n\r\n"
      "--b2\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
      "Gr=FC=DFe, eine lange Zeile mit weichem Um=\r\nbruch\r\n"
      "--b2\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--b2--\r\n"
      "--b1\r\nContent-Type: application/octet-stream; name=\"../../etc/passwd\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\naGFsbG8=\r\n"
      "--b1--\r\n";
  zcomm::IncomingMail m = zcomm::parse_mail(latin1);
  EXPECT_EQ(m.from, "Jürgen Möller <j@x.test>");
  EXPECT_EQ(m.to, "a@b.test, c@d.test");
  // The one blank before März comes from inside the second encoded word, whose base64 begins with
  // it.
  EXPECT_EQ(m.subject, "Rechnung für März") << "blanks between encoded words are dropped";
  EXPECT_EQ(m.text, "Grüße, eine lange Zeile mit weichem Umbruch") << "the last line end is the boundary's";
  // 10:00 at +0100 is 09:00 UTC, so the zone of the header has been taken into account.
  EXPECT_EQ(m.date, 1709629200);
  // The HTML version is an alternative to the text and does not count as an attachment.
  ASSERT_EQ(m.attachments.size(), 1u);
  EXPECT_EQ(m.attachments[0].name, "passwd") << "no folder part";
  EXPECT_EQ(m.attachments[0].content, "hallo");
  /* damaged: no blank line, a boundary that never ends, an empty text */
  for (const char* broken : {"Subject: x", "Content-Type: multipart/mixed; boundary=z\r\n\r\n--z\r\nabc", "",
                             "Subject: =?utf-8?B?", "Content-Type: multipart/mixed\r\n\r\n--\r\n"}) {
    // Damaged input must still give a result, if an empty one, and must not invent attachments.
    zcomm::IncomingMail b = zcomm::parse_mail(broken);
    EXPECT_TRUE(b.attachments.empty()) << broken;
  }
  /* address lists: a "," or ";" inside quotes or angle brackets separates nothing */
  EXPECT_EQ(zcomm::address_list("\"M\\\", A\" <a@x.test>; b@x.test, \"C;D\" <c@x.test>,,"),
            (std::vector<std::string>{"\"M\\\", A\" <a@x.test>", "b@x.test", "\"C;D\" <c@x.test>"}));
  // A quote that is never closed runs to the end, so the rest stays one address.
  EXPECT_EQ(zcomm::address_list("\"offen, <o@x.test>"), (std::vector<std::string>{"\"offen, <o@x.test>"}));
  // =2C is a comma. Without the added quotes address_list() would later split this one recipient
  // in two.
  EXPECT_EQ(zcomm::decode_addresses("=?UTF-8?Q?Gro=C3=9F=2C_Bernd?= <b@x.test>, c@x.test"),
            "\"Groß, Bernd\" <b@x.test>, c@x.test") << "a comma the encoding hid comes back quoted";
  // Nothing usable is left of this name, so a fixed one takes its place; in the next line just the
  // line break is taken out.
  EXPECT_EQ(zcomm::safe_file_name(".."), "anhang");
  EXPECT_EQ(zcomm::safe_file_name("a\r\nb.txt"), "ab.txt");
}

/* Encoded words and texts in the charsets other mail programs write, by
** iconv: ISO-8859-15's 0xA4 is the euro sign (Latin-1's is the currency
** sign), Latin-1 is read as windows-1252, and a byte that is no character of
** its charset, or a charset nobody knows, gives U+FFFD, never bytes that
** are no UTF-8. */
TEST(MailText, CharsetsAreDecodedByIconv) {
  // QQDkAA== is 41 00 E4 00, in UTF-16LE the two characters Aä. The unknown charset is read as
  // UTF-8: C3 BC gives ü, and the lone FC gives U+FFFD. The suffix //IGNORE would make iconv drop
  // bad bytes, but the FC must still show as U+FFFD.
  struct Case {
    const char* word;
    const char* utf8;
  } cases[] = {
      {"=?ISO-8859-15?Q?=A4_5?=", "€ 5"},
      {"=?iso-8859-1?Q?=A4_=93x=94?=", "¤ “x”"},
      {"=?windows-1252?Q?=80?=", "€"},
      {"=?ISO-8859-2?Q?=B9koda?=", "škoda"},
      {"=?KOI8-R?B?7cnS?=", "Мир"},
      {"=?IBM850?Q?Gr=81=E1e?=", "Grüße"},
      {"=?UTF-16LE?B?QQDkAA==?=", "Aä"},
      {"=?utf-8?Q?Gr=FC=C3=9Fe?=", "Gr\uFFFDße"},
      {"=?x-unbekannt?Q?Gr=C3=BC=FC?=", "Grü\uFFFD"},
      {"=?utf-8//IGNORE?Q?a=FCb?=", "a\uFFFDb"},
      {"=?US-ASCII?Q?=93ok=94?=", "“ok”"},
  };
  for (const Case& c : cases) {
    const std::string got = zcomm::decode_header(c.word);
    EXPECT_EQ(got, c.utf8) << c.word;
    EXPECT_TRUE(win::utf8_valid(got)) << c.word;
  }
  /* a text part in ISO-8859-15, as a European mail program sends a price */
  zcomm::IncomingMail m = zcomm::parse_mail(
      "Subject: Preis\r\nContent-Type: text/plain; charset=\"ISO-8859-15\"\r\n"
      "Content-Transfer-Encoding: 8bit\r\n\r\n10 \xA4 f\xFCr \xBD Liter\r\n");
  // A4 and BD are € and œ in ISO-8859-15; read as Latin-1 they would be ¤ and ½.
  EXPECT_EQ(m.text, "10 € für œ Liter\r\n");
  /* a name cut to 200 bytes keeps whole characters */
  std::string long_name;
  // Each ä takes two bytes, so with x.pdf the name has 245. The ending is kept, leaving 195 bytes
  // for the rest; 97 whole characters fill 194 of them, which makes 199 and not 200.
  for (int i = 0; i < 120; ++i) long_name += "ä";
  const std::string name = zcomm::safe_file_name(long_name + "x.pdf");
  EXPECT_EQ(name.size(), 199u);
  EXPECT_TRUE(win::utf8_valid(name)) << name;
  EXPECT_EQ(name.substr(0, 2), "ä");
  EXPECT_EQ(name.substr(name.size() - 7), "äx.pdf");
}

}  // namespace
