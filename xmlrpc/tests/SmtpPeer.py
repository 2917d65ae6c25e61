#!/usr/bin/python3
# A mail server for the SMTP client's tests, built on aiosmtpd. Listens on
# 127.0.0.1, prints "PORT n", and for each mail the lines "MAIL-ENVELOPE
# from to,...", "MAIL-LOGIN login mechanism tls|plain", one "MAIL-PART name
# type hex" per attachment (decoded by Python's email package) and last
# "MAIL-DATA hex" with the message as received.
#   --mode plain|starttls|tls  --cert --key  --user --password
#   --mechanisms LOGIN,PLAIN   (the log-ins offered)
import argparse
import asyncio
import email
import email.policy
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--mode", default="plain")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--user", default="")
parser.add_argument("--password", default="")
parser.add_argument("--mechanisms", default="LOGIN,PLAIN")
args = parser.parse_args()


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == args.user.encode() \
        and auth_data.password == args.password.encode()
    if ok:
        session.used_mechanism = mechanism
        session.used_login = auth_data.login.decode()
    return AuthResult(success=ok)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content or envelope.content,
                                           policy=email.policy.compat32)
        parts = []
        for part in message.walk():
            if part.get_filename() is not None:
                name = str(email.header.make_header(email.header.decode_header(part.get_filename())))
                parts.append({"name": name, "type": part.get_content_type(),
                              "bytes": part.get_payload(decode=True).hex()})
        content = envelope.original_content or envelope.content
        login = getattr(session, "used_login", "-")
        tls = server.transport.get_extra_info("ssl_object") is not None
        print("MAIL-ENVELOPE", envelope.mail_from, ",".join(envelope.rcpt_tos), flush=True)
        print("MAIL-LOGIN", login, getattr(session, "used_mechanism", "-"), "tls" if tls else "plain", flush=True)
        for part in parts:
            print("MAIL-PART", part["name"], part["type"], part["bytes"] or "-", flush=True)
        print("MAIL-DATA", content.hex(), flush=True)
        return "250 OK"


context = None
if args.cert:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
excluded = [m for m in ("LOGIN", "PLAIN") if m not in args.mechanisms.split(",")]


def factory():
    return SMTP(Handler(), hostname="peer.test", authenticator=authenticator, auth_require_tls=False,
                auth_exclude_mechanism=excluded,
                tls_context=context if args.mode == "starttls" else None,
                require_starttls=args.mode == "starttls")


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", 0,
                                      ssl=context if args.mode == "tls" else None)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await asyncio.sleep(60)

asyncio.run(main())
