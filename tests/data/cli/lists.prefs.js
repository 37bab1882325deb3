// Mozilla User Preferences

user_pref("mail.account.account1.identities", "id1,id2, id3");
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.identities", "id4");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.accountmanager.accounts", "account1,account2");
user_pref("mail.identity.id1.fullName", "Ann Lee");
user_pref("mail.identity.id1.useremail", "ann@example.invalid");
user_pref("mail.identity.id2.fullName", "Ann Work");
user_pref("mail.identity.id2.useremail", "ann@work.invalid");
user_pref("mail.identity.id3.useremail", "three@example.invalid");
user_pref("mail.identity.id4.fullName", "Bob");
user_pref("mail.identity.id4.useremail", "bob@example.invalid");
user_pref("mail.server.server1.type", "imap");
user_pref("mail.server.server2.type", "pop3");
user_pref("mail.smtpserver.smtp1.hostname", "smtp.example.invalid");
user_pref("mail.smtpserver.smtp1.username", "ann");
user_pref("mail.smtpserver.smtp2.hostname", "smtp.work.invalid");
user_pref("mail.smtpserver.smtp3.hostname", "smtp.other.invalid");
user_pref("mail.smtpserver.smtp3.username", "bob");
user_pref("mail.smtpservers", "smtp1,smtp2,smtp3");
