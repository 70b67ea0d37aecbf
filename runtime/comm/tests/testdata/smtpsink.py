# An SMTP server for the tests that delivers nothing (Debian's
# python3-aiosmtpd): every accepted mail is written to OUTDIR as N.eml (the
# message as received) and N.env (sender and recipients, one a line); with
# MAILDIR also into that maildir's new/ folder, where an IMAP server finds
# it. With USER and PASSWORD it asks for a login (without TLS, on loopback).
# Recipients ending in "@abgelehnt.test" are refused (550). With
# ZOLM_TEST_TLS=CERT:KEY in the environment it demands STARTTLS.
#   smtpsink.py OUTDIR PORTFILE [MAILDIR|- [USER PASSWORD]]
import asyncio
import itertools
import logging
import os
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

outdir, portfile = sys.argv[1:3]
maildir = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] != "-" else None
account = (sys.argv[4], sys.argv[5]) if len(sys.argv) > 5 else None
counter = itertools.count(1)
warnings.simplefilter("ignore")
logging.disable(logging.CRITICAL)


class Sink:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.endswith("@abgelehnt.test"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = next(counter)
        data = envelope.original_content
        with open(os.path.join(outdir, "%d.env" % n), "w") as f:
            f.write("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n")
        with open(os.path.join(outdir, "%d.eml.tmp" % n), "wb") as f:
            f.write(data)
        os.rename(os.path.join(outdir, "%d.eml.tmp" % n), os.path.join(outdir, "%d.eml" % n))
        if maildir:
            name = "%d.%d.zolmtest" % (n, os.getpid())
            with open(os.path.join(maildir, "tmp", name), "wb") as f:
                f.write(data)
            os.chmod(os.path.join(maildir, "tmp", name), 0o666)
            os.rename(os.path.join(maildir, "tmp", name), os.path.join(maildir, "new", name))
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and account is not None and \
        auth_data.login.decode() == account[0] and auth_data.password.decode() == account[1]
    return AuthResult(success=ok, handled=False)


async def main():
    loop = asyncio.get_running_loop()
    kwargs = {}
    if account:
        kwargs = dict(authenticator=authenticator, auth_required=True, auth_require_tls=False)
    if os.environ.get("ZOLM_TEST_TLS"):
        import ssl
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(*os.environ["ZOLM_TEST_TLS"].split(":"))
        kwargs.update(tls_context=context, require_starttls=True)
    server = await loop.create_server(lambda: SMTP(Sink(), hostname="zolmtest", **kwargs), "127.0.0.1", 0)
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.sockets[0].getsockname()[1]))
    os.rename(portfile + ".tmp", portfile)
    await server.serve_forever()

asyncio.run(main())
