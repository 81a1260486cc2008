#!/bin/sh
# SPDX-License-Identifier: MIT
# A release's folder as winget, Scoop and a downloader read it: SHA256SUMS
# holds every file and each hash is right; the winget manifests (version,
# installer, default locale) carry what their published schemas (1.9.0)
# require, in the forms they allow, one version and identifier throughout,
# the installer's hash, nullsoft, a user scope with /CurrentUser and a
# machine scope with /AllUsers that elevates itself; the Scoop manifest its
# required fields, the zip's hash and Zavit.exe as its bin, which the zip
# holds at its root. Every address is on the project's site.
# Usage: release_test.sh [RELEASE-FOLDER]  (make release's build/dist)
#   Without a folder: one made by scripts/release.sh --index from the
#   packages that make test built, in build/, and the tarball of HEAD.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/tests/checks.sh"
needs python3 sha256sum unzip dpkg-parsechangelog
python3 -c 'import yaml' 2>/dev/null || { echo "missing tool: python3-yaml is not installed" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}

if [ $# -ge 1 ]; then
  release=$(realpath "$1")
else
  release=$(mktemp -d)
  trap 'rm -rf "$release"' EXIT
  for file in "$top"/build/package/zavit_*.deb "$top"/build/package/zavit_*.dsc \
    "$top"/build/package-web/zavit-*-web.zip "$top"/build/package-win64/zavit-*-windows-x64*; do
    [ -f "$file" ] && cp "$file" "$release/"
  done
  if [ -e "$top/.git" ] && command -v git >/dev/null 2>&1; then
    git -C "$top" -c tar.umask=022 archive --format=tar --prefix="zavit-$upstream/" HEAD | gzip -9 -n >"$release/zavit-$upstream.tar.gz"
  fi
  "$top/scripts/release.sh" --index "$release" >/dev/null
fi

python3 - "$release" "$upstream" <<'EOF'
import hashlib, json, os, re, subprocess, sys, yaml

release, version = sys.argv[1], sys.argv[2]
failures = []

def fail(message):
    failures.append(message)
    print("FAIL (the release): " + message, file=sys.stderr)

def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()

# SHA256SUMS: every file of the folder but itself, each hash right.
listed = {}
if not os.path.isfile(os.path.join(release, "SHA256SUMS")):
    fail("no SHA256SUMS in " + release)
    sys.exit(1)
with open(os.path.join(release, "SHA256SUMS")) as f:
    for line in f:
        digest, name = line.rstrip("\n").split("  ", 1)
        listed[name] = digest
present = sorted(os.path.relpath(os.path.join(d, n), release)
                 for d, _, names in os.walk(release) for n in names if n != "SHA256SUMS")
if sorted(listed) != present:
    fail("SHA256SUMS lists %s, the folder holds %s" % (sorted(listed), present))
for name, digest in listed.items():
    path = os.path.join(release, name)
    if os.path.isfile(path) and sha256(path) != digest:
        fail("SHA256SUMS: the hash of %s is wrong" % name)

zip_name = "zavit-%s-windows-x64.zip" % version
setup_name = "zavit-%s-windows-x64-setup.exe" % version
if not os.path.isfile(os.path.join(release, zip_name)):
    print("release: no Windows zip here: the manifests are not checked")
    sys.exit(1 if failures else 0)

site = "https://zavit.example.org/"
url_re = re.compile(r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$")
sha_re = re.compile(r"^[A-Fa-f0-9]{64}$")
id_re = re.compile(r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$')
version_re = re.compile(r'^[^\\/:\*\?"<>\|\x01-\x1f]+$')
locale_re = re.compile(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$")
manifest_version_re = re.compile(r"^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])(\.(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])){2}$")

def load(path):
    try:
        with open(os.path.join(release, path)) as f:
            return yaml.safe_load(f)
    except (OSError, yaml.YAMLError) as error:
        fail("%s: %s" % (path, error))
        return {}

def required(name, manifest, fields):
    for field in fields:
        if manifest.get(field) in (None, "", []):
            fail("%s: no %s" % (name, field))

def on_site(name, field, url):
    if not isinstance(url, str) or not url_re.match(url) or not (url + "/").startswith(site) or len(url) > 2048:
        fail("%s: %s %r is not an address on %s" % (name, field, url, site))

winget = [n for n in listed if n.startswith("winget/")]
ids = {os.path.basename(n).split(".yaml")[0] for n in winget}
identifier = "Zavit.Zavit"
version_file = "winget/%s.yaml" % identifier
installer_file = "winget/%s.installer.yaml" % identifier
locale_file = "winget/%s.locale.en-US.yaml" % identifier
if sorted(winget) != sorted([version_file, installer_file, locale_file]):
    fail("the winget manifests are %s" % sorted(winget))

manifests = {version_file: load(version_file), installer_file: load(installer_file), locale_file: load(locale_file)}
for name, manifest in manifests.items():
    required(name, manifest, ["PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"])
    if not id_re.match(str(manifest.get("PackageIdentifier", ""))) or manifest.get("PackageIdentifier") != identifier:
        fail("%s: PackageIdentifier %r" % (name, manifest.get("PackageIdentifier")))
    if manifest.get("PackageVersion") != version or not version_re.match(str(manifest.get("PackageVersion"))):
        fail("%s: PackageVersion %r, the release is %s" % (name, manifest.get("PackageVersion"), version))
    if not manifest_version_re.match(str(manifest.get("ManifestVersion", ""))) or manifest.get("ManifestVersion") != "1.9.0":
        fail("%s: ManifestVersion %r" % (name, manifest.get("ManifestVersion")))

version_manifest = manifests[version_file]
required(version_file, version_manifest, ["DefaultLocale"])
if version_manifest.get("ManifestType") != "version":
    fail("%s: ManifestType %r" % (version_file, version_manifest.get("ManifestType")))
if not locale_re.match(str(version_manifest.get("DefaultLocale", ""))):
    fail("%s: DefaultLocale %r" % (version_file, version_manifest.get("DefaultLocale")))

locale = manifests[locale_file]
required(locale_file, locale, ["PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"])
if locale.get("ManifestType") != "defaultLocale":
    fail("%s: ManifestType %r" % (locale_file, locale.get("ManifestType")))
if locale.get("PackageLocale") != version_manifest.get("DefaultLocale"):
    fail("%s: PackageLocale %r is not the default locale" % (locale_file, locale.get("PackageLocale")))
for field, limit in (("Publisher", 256), ("PackageName", 256), ("License", 512), ("ShortDescription", 256)):
    if not 2 <= len(str(locale.get(field, ""))) <= limit:
        fail("%s: %s is not 2 to %d characters" % (locale_file, field, limit))
for field in ("PublisherUrl", "PackageUrl", "LicenseUrl"):
    if field in locale:
        on_site(locale_file, field, locale[field])

installer = manifests[installer_file]
required(installer_file, installer, ["Installers"])
if installer.get("ManifestType") != "installer":
    fail("%s: ManifestType %r" % (installer_file, installer.get("ManifestType")))
setup_hash = sha256(os.path.join(release, setup_name))
scopes = {}
for entry in installer.get("Installers") or []:
    required(installer_file, entry, ["Architecture", "InstallerUrl", "InstallerSha256"])
    if entry.get("Architecture") != "x64":
        fail("%s: Architecture %r" % (installer_file, entry.get("Architecture")))
    if entry.get("InstallerType", installer.get("InstallerType")) != "nullsoft":
        fail("%s: the installer's type is not nullsoft" % installer_file)
    on_site(installer_file, "InstallerUrl", entry.get("InstallerUrl"))
    if not str(entry.get("InstallerUrl", "")).endswith("/" + setup_name):
        fail("%s: InstallerUrl %r is not the installer's" % (installer_file, entry.get("InstallerUrl")))
    digest = str(entry.get("InstallerSha256", ""))
    if not sha_re.match(digest) or digest.lower() != setup_hash:
        fail("%s: InstallerSha256 %s, the installer's is %s" % (installer_file, digest, setup_hash))
    scopes[entry.get("Scope")] = entry
for scope, switch in (("user", "/CurrentUser"), ("machine", "/AllUsers")):
    entry = scopes.get(scope)
    if entry is None:
        fail("%s: no %s scope" % (installer_file, scope))
        continue
    if (entry.get("InstallerSwitches") or {}).get("Custom") != switch:
        fail("%s: the %s scope's switch is not %s" % (installer_file, scope, switch))
if (scopes.get("machine") or {}).get("ElevationRequirement") != "elevatesSelf":
    fail("%s: the machine scope does not elevate itself" % installer_file)
if sorted(k for k in scopes if k) != ["machine", "user"]:
    fail("%s: scopes %s" % (installer_file, sorted(map(str, scopes))))

# Scoop: the fields its schema requires, and where it downloads from.
try:
    with open(os.path.join(release, "scoop/zavit.json")) as f:
        scoop = json.load(f)
except (OSError, ValueError) as error:
    fail("scoop/zavit.json: %s" % error)
    scoop = {}
required("scoop/zavit.json", scoop, ["version", "description", "homepage", "license", "bin"])
if scoop.get("version") != version:
    fail("scoop/zavit.json: version %r, the release is %s" % (scoop.get("version"), version))
on_site("scoop/zavit.json", "homepage", scoop.get("homepage"))
download = (scoop.get("architecture") or {}).get("64bit") or scoop
on_site("scoop/zavit.json", "url", download.get("url"))
if not str(download.get("url", "")).endswith("/" + zip_name):
    fail("scoop/zavit.json: url %r is not the zip's" % download.get("url"))
scoop_hash = str(download.get("hash", ""))
if scoop_hash.startswith("sha256:"):
    scoop_hash = scoop_hash[len("sha256:"):]
if not sha_re.match(scoop_hash) or scoop_hash.lower() != sha256(os.path.join(release, zip_name)):
    fail("scoop/zavit.json: hash %r is not the zip's" % download.get("hash"))
if scoop.get("bin") != "Zavit.exe":
    fail("scoop/zavit.json: bin %r" % scoop.get("bin"))
members = subprocess.run(["unzip", "-Z1", os.path.join(release, zip_name)], capture_output=True, text=True).stdout.split()
if "Zavit.exe" not in members:
    fail("the zip holds no Zavit.exe at its root: %s" % members)

if failures:
    print("%d check(s) failed" % len(failures), file=sys.stderr)
    sys.exit(1)
print("release: SHA256SUMS over %d files, the winget and Scoop manifests of %s: all right" % (len(listed), version))
EOF
