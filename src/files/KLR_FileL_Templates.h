#pragma once
// Template files: a container of whole program blocks, one per template, in
// collection order. The user's files (".zeru5_seq", ".zeru5_filter") and the
// automatic files "zeru5seqlib.ini" and "zeru5fltlib.ini" share the form.
// Loading appends to the collection; the automatic file of a kind is read
// once per run, so reopening a template window never doubles it.

#include <QByteArray>
#include <QString>

namespace KLR_FileL_Module {

enum class TemplateKind { Sequencer, Filter, Arpeggiator };

QByteArray Save_Sequencer_Templates();
QByteArray Save_Flt_Templates();
QByteArray Save_Arp_Templates();
// Append the templates of the file's payload; the number added. A payload
// that does not fill whole templates, or a file whose closing marker is
// missing, is damaged: nothing of it is added and *damage says why ("" for a
// sound file, also for one without any templates of the kind).
int Load_Sequencer_Templates(const QByteArray& contents, QString* damage = nullptr);
int Load_Sequencer_Templates_Data(const QByteArray& payload, QString* damage = nullptr);
int Load_Flt_Templates(const QByteArray& contents, QString* damage = nullptr);
int Load_Flt_Templates_Data(const QByteArray& payload, QString* damage = nullptr);

QString Automatic_Template_File(TemplateKind kind);  // "zeru5seqlib.ini", ...
// Reads the kind's automatic file into its collection the first time it is
// asked in a run; later calls do nothing. A file that is there but holds no
// templates of the kind, or is damaged, gives no templates at all; it is
// moved aside and the user told, so that no later save writes over it.
void Load_Automatic_Templates(TemplateKind kind);
// Writes the collection to the kind's automatic file; false when not written.
bool Save_Automatic_Templates(TemplateKind kind, QString* error = nullptr);

}  // namespace KLR_FileL_Module
