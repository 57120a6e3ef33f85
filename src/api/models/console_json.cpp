// JSON forms of the console and container records.
#include "api/models/console.h"
#include "api/models/container_group.h"
#include "toolkit/json_record.h"

namespace zt::api::models {

using toolkit::JsonEmpty;

void DescribeJson(toolkit::JsonFields& f, CertificateParams& p) {
  // Only the password and the trust store vanish when empty; the other keys stay in the body, so
  // an empty intermediate certificate goes out as an empty text.
  f.Field("key", &p.PrivateKey)
      .Field("hostname", &p.Domain)
      .Field("certificate", &p.Certificate)
      .Field("password", &p.Password, JsonEmpty::kOmit)
      .Field("intermediateCertificate", &p.IntermediateCertificate)
      .Field("requestClientCert", &p.ClientVerification)
      .Field("trustStore", &p.TrustStore, JsonEmpty::kOmit);
}

void DescribeJson(toolkit::JsonFields& f, CertificateFields& c) {
  // Subject and Issuer are maps, so their attribute names are not fixed here and a new attribute
  // needs no change to this table.
  f.Field("Version", &c.Version)
      .Field("SerialNumber", &c.SerialNumber)
      .Field("SignatureAlgorithm", &c.SignatureAlgorithm)
      .Field("SubjectPublicKeyAlgorithm", &c.SubjectPublicKeyAlgorithm)
      .Field("SubjectPublicKeyBitLength", &c.SubjectPublicKeyBitLength)
      .Field("NotBefore", &c.NotBefore)
      .Field("NotAfter", &c.NotAfter)
      .Field("Subject", &c.Subject)
      .Field("Issuer", &c.Issuer);
}

void DescribeJson(toolkit::JsonFields& f, DomainCertificate& c) {
  // One CertificateFields table serves both the certificate itself and each entry of the
  // intermediate list.
  f.Field("cert", &c.Cert).Field("intermediate", &c.Intermediates);
}

void DescribeJson(toolkit::JsonFields& f, TemplateServiceSummary& s) {
  f.Field("Name", &s.Name)
      .Field("Plan", &s.Plan)
      .Field("SingleInstancePerSpace", &s.SingleInstancePerSpace);
}

void DescribeJson(toolkit::JsonFields& f, TemplateMetadata& m) {
  f.Field("termsUrl", &m.TermsUrl).Field("bssRuntimeName", &m.BssRuntimeName);
}

void DescribeJson(toolkit::JsonFields& f, Template& t) {
  // The keys mix several spellings (Id, defaultMemory, system_tags), so a key cannot be worked out
  // from its member's name.
  f.Field("Id", &t.Id)
      .Field("Name", &t.Name)
      .Field("Description", &t.Description)
      .Field("Version", &t.Version)
      .Field("defaultMemory", &t.DefaultMemoryInMB)
      .Field("Categories", &t.Categories)
      .Field("Services", &t.Services)
      .Field("DocURL", &t.DocURL)
      .Field("Type", &t.Type)
      .Field("system_tags", &t.SystemTags)
      .Field("runtime_template_id", &t.RuntimeTemplateId)
      .Field("runtime_id", &t.RuntimeId)
      .Field("Metadata", &t.Metadata);
}

void DescribeJson(toolkit::JsonFields& f, AppCreateFromTemplateParams& p) {
  f.Field("applicationName", &p.Name)
      .Field("description", &p.Description)
      .Field("host", &p.Host)
      .Field("domain_guid", &p.DomainGuid)
      .Field("space_guid", &p.SpaceGuid);
}

void DescribeJson(toolkit::JsonFields& f, ContainerGroupFields& g) {
  f.Field("Id", &g.Id)
      .Field("Name", &g.Name)
      .Field("Port", &g.Port)
      .Field("Routes", &g.Routes)
      .Field("Status", &g.Status);
}

void DescribeJson(toolkit::JsonFields& f, ContainerGroup& g) {
  // The cast selects the base overload. Passing g as it is would choose this same function again
  // and recurse without end.
  DescribeJson(f, static_cast<ContainerGroupFields&>(g));
}

void DescribeJson(toolkit::JsonFields& f, ContainerGroupNumberInstances& n) {
  // Used both in a group's detail and in a resize body, so a resize carries "CurrentSize" too, as
  // 0 unless the caller sets it.
  f.Field("CurrentSize", &n.Current)
      .Field("Desired", &n.Desired)
      .Field("Min", &n.Min)
      .Field("Max", &n.Max);
}

void DescribeJson(toolkit::JsonFields& f, ContainerGroupDetail& g) {
  // Adds the shared keys to the same field list, so Id, Name, Port, Routes and Status sit beside
  // Memory in one flat object, not in a nested one.
  DescribeJson(f, static_cast<ContainerGroupFields&>(g));
  f.Field("Memory", &g.MemoryInMB)
      .Field("Volumes", &g.Volumes)
      .Field("NumberInstances", &g.NumberInstances);
}

void DescribeJson(toolkit::JsonFields& f, ContainerGroupOptions& o) {
  // An empty Autorecovery leaves the key out. The counts have no such unset state: a Min left at 0
  // is written as 0.
  f.Field("NumberInstances", &o.NumberInstances)
      .Field("Autorecovery", &o.Autorecovery, JsonEmpty::kOmit);
}

void DescribeJson(toolkit::JsonFields& f, RouteBoundParams& p) {
  // Unlike the other container records, this one has lower-case keys.
  f.Field("domain", &p.Domain).Field("host", &p.Host);
}

}  // namespace zt::api::models
